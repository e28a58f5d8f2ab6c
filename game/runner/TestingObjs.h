#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/ViewEntity.h"

class WinObj;

// The testing area at the finish; it shows the finish effects of its WinObj.
class TestingObjs : public ViewEntity {
    VR_COMPONENT(TestingObjs, ViewEntity)
public:
    void ShowHitFX();
    void ShowWinFX(vr::Vector3 pos);

protected:
    void start() override;

private:
    vr::Handle<WinObj> m_WinObj;
};

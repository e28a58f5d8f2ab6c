#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/ViewEntity.h"

class WinObj;
namespace vr {
class SceneObject;
}

// The testing area at the finish: its own win burst where the player wins, and the ground hit
// of the hammer through its WinObj.
class TestingObjs : public ViewEntity {
    VR_COMPONENT(TestingObjs, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<TestingObjs>& t);

    void ShowHitFX();
    void ShowWinFX(vr::Vector3 pos);

    vr::Handle<vr::SceneObject> winFx;

protected:
    void start() override;

private:
    vr::Handle<WinObj> m_WinObj;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/battle/BattleResult.h"

class MBattleController;

// Decides when a runner level is over and what it earned.
class BattleResultChecker : public vr::Component {
    VR_ABSTRACT_COMPONENT(BattleResultChecker, vr::Component)
public:
    virtual void Init(MBattleController* controller);
    virtual bool battleFinished() const = 0;
    virtual BattleResult GetBattleResult() = 0;

    // The integer part of f + 0.5.
    static int Round(float f) { return static_cast<int>(f + 0.5f); }

protected:
    MBattleController* controller() const { return m_MBattleController.get(); }

private:
    vr::Handle<MBattleController> m_MBattleController;
};

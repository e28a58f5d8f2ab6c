#pragma once
#include "engine/core/Handle.h"
#include "game/runner/IMBattleController.h"

class JoyPad;
class MBattleController;

// What the demos that play a runner level share: a level listener with no HUD to tell, and
// the touch pad wired to the level as the HUD wires it (the first report starts the level,
// the pad's attack key attacks).
class DemoLevelListener : public IMBattleController {
public:
    NumInfoUi* AddNumInfo(int, vr::Transform*, vr::Vector3, bool, vr::Vector3, bool) override { return nullptr; }
    void OnBattleStart() override {}
    void UpdateHealth(RoleEntity*, float) override {}
    void HidePlayerInfo(RoleEntity*) override {}
    void OnTimeOut() override {}
    void OnTriggerBoss() override {}
    void AddHealthValue(int) override {}

    static void WirePad(JoyPad* pad, vr::Handle<MBattleController> controller);
};

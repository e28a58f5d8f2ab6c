#pragma once
#include "game/battle/BattleSceneViewController.h"

// The demo's level display: the battle base over a plain controller (no game rules).
class BattleHudDemoDisplay : public BattleSceneViewController {
    VR_COMPONENT(BattleHudDemoDisplay, BattleSceneViewController)
public:
    void CreateUI() override;
    BattleController* NewBattleController() override;
    void InitBattle(const BattleData& data, int64_t myPlayerId) override;
    using BattleSceneViewController::InitBattle;

    BattleMainUI* hud();
};

#pragma once
#include "game/runner/MBattleSceneViewController.h"

// The demo's level display: the runner's own, on the demo track (which has no map record).
class RunnerHudDemoDisplay : public MBattleSceneViewController {
    VR_COMPONENT(RunnerHudDemoDisplay, MBattleSceneViewController)
public:
    static constexpr const char* levelPath = "Demo/RunnerLevel";

    Battle3DScene* GenBattle3DScene() override;
    using MBattleSceneViewController::GenBattle3DScene;

protected:
    std::unique_ptr<BattleMapData> LoadMapRecord(Battle3DScene& scene, int mapId) override;
};

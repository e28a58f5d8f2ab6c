#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "game/battle/BattleSceneViewController.h"

class BattleMapData;
class MBattleController;
class MBattleMainUI;
class IMBattleUiViewController;

// The runner's level display: takes the level scene the game built in advance (or builds
// it), makes the runner controller and the runner HUD, hands the result to this game's
// result screen and reports the level's run when the game ends.
class MBattleSceneViewController : public BattleSceneViewController {
    VR_COMPONENT(MBattleSceneViewController, BattleSceneViewController)
public:
    static constexpr float winMusicStopDelay = 0.2f;

    MBattleSceneViewController() = default;
    MBattleSceneViewController(const MBattleSceneViewController& other) : BattleSceneViewController(other) {}
    static void Describe(vr::TypeBuilder<MBattleSceneViewController>& t);

    MBattleController* mBattleController() const;
    MBattleMainUI* ui() const { return m_UI.get(); }
    IMBattleUiViewController* uiDisplay() const;

    BattleController* NewBattleController() override;
    Battle3DScene* GenBattle3DScene() override;
    // Builds the scene of `mapId` under `parent` (map 1's when it has none); null when neither exists.
    static Battle3DScene* GenBattle3DScene(int mapId, vr::Transform* parent);
    void DidLoadView() override;
    void InitBattle(const BattleData& data, int64_t myPlayerId) override;
    using BattleSceneViewController::InitBattle;
    void CreateUI() override;
    void ShowResult(const BattleResult& result) override;
    ResultUIViewController* LoadResultDisplay() override;

    // The level's figures for the run report: its run record under "runner" and the top-level
    // result, health, counts, finish and played seconds.
    void WriteReport(nlohmann::json& out) const;

protected:
    // The level's map record (limits, targets) as the scene reads it.
    virtual std::unique_ptr<BattleMapData> LoadMapRecord(Battle3DScene& scene, int mapId);

    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    vr::Handle<MBattleMainUI> m_UI;
    // The last finished level's figures, kept for the report after its display moved on.
    static inline nlohmann::json s_LastReport;
    static inline const MBattleSceneViewController* s_Current = nullptr;
};

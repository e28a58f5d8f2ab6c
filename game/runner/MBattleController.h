#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/BattleController.h"
#include "game/runner/RunRecord.h"

class BattleResultChecker;
class BossEntity;
class EnemyEntity;
class GameBattleData;
class IMBattleController;
class MBattle3DScene;
class MBattleDataConfig;
class PlayerEntity;
class TestingObjs;
class WinObj;
class WinStepTrigger;
class WinTriggerWidget;

// The runner's level: finds the player and the finish objects in the level scene once,
// starts the run, passes steering on to the player and ends the level when the player has
// won or failed.
class MBattleController : public BattleController {
    VR_COMPONENT(MBattleController, BattleController)
public:
    static constexpr const char* Layer_Widget_Name = "Widget";
    static constexpr const char* Layer_Block_Name = "Block";
    static constexpr const char* Layer_Ground_Name = "Ground";
    static constexpr const char* Layer_Player_Name = "Player";
    static constexpr float touchFactor = 0.022f;

    static void Describe(vr::TypeBuilder<MBattleController>& t);

    void InitBattle(const GameBattleData* battleData, int64_t myPlayerId, MBattle3DScene* battle3DScene,
                    const BattleMapData* mapData, MBattleDataConfig* dataConfig);
    void InitResultChecker(MBattle3DScene* battle3DScene);
    void GameStart() override;
    bool battleFinished() const override;
    std::optional<BattleResult> GetBattleResult() override;
    void BattleFinish() override;

    void OptPlayerMove(vr::Vector2 vec);
    void OptPlayerStopMove();
    void OptPlayerAttack();
    // Wins at the highest finish step the launched hammer widget reached.
    void CheckWinStep();

    IBattleControllerView* battleListener() const override;
    void setBattleListener(IBattleControllerView* listener) override;
    IMBattleController* IGameBattleController() const;

    const MBattleDataConfig* mBattleDataConfig() const;
    MBattle3DScene* mBattle3DScene() const;
    int timeLeft() const;
    bool firstTimeLevel() const { return m_FirstTimeLevel; }
    PlayerEntity* me() const;
    BossEntity* boss() const;
    std::vector<EnemyEntity*> enemies() const;
    std::vector<WinStepTrigger*> winSteps() const;
    WinTriggerWidget* winTriggerWidget() const;
    WinObj* winObj() const;
    TestingObjs* testingObjs() const;
    BattleResultChecker* battleResultChecker() const;
    RunRecord& runRecord() { return m_RunRecord; }
    // How the run ended ("death", "path", "step", "boss", "hammer"): the first end stays.
    void RecordEnd(const char* end, bool win);
    const RunRecord& runRecord() const { return m_RunRecord; }

    static int layerEnemy();
    static int layerHammer();
    static int layerBoss();
    static int layerWidget();
    static int layerBlock();
    static int layerGround();
    static int layerPlayer();
    static uint32_t layerTriggerMask();
    static uint32_t layerHammerMask();
    static uint32_t layerBossMask();
    static uint32_t LayerWidgetMask();
    static uint32_t layerBlockMask();
    static uint32_t layerGroundMask();
    static uint32_t layerPlayerMask();

protected:
    void update() override;

private:
    static void IgnoreIdleLayerPairs();
    void Scan(const MBattle3DScene* battle3DScene);
    void Sort(ViewEntity* entity);
    void InitEntities(const MBattleDataConfig* dataConfig);
    // The player reached the end of the track: it stops, and an undecided run is won at the
    // best step passed.
    void OnPathEnd();

    vr::Handle<MBattleDataConfig> m_MBattleDataConfig;
    bool m_FirstTimeLevel = false;
    vr::Handle<BattleResultChecker> m_BattleResultChecker;
    std::vector<vr::Handle<EnemyEntity>> m_EnemyEntities;
    vr::Handle<BossEntity> m_Boss;
    std::vector<vr::Handle<WinStepTrigger>> m_WinSteps;
    vr::Handle<WinTriggerWidget> m_WinTriggerWidget;
    vr::Handle<WinObj> m_WinObj;
    vr::Handle<TestingObjs> m_TestingObjs;
    vr::Handle<PlayerEntity> m_Me;
    bool m_ScreenshotKeyDown = false;
    RunRecord m_RunRecord;
};

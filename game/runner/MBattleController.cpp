/*
 * Runs a runner level from setup to result. InitBattle collects the scene's entities, wires them
 * up and attaches the result checker; GameStart then sets the player moving. Input arrives through
 * the OptPlayer methods and goes straight to the player. A run is decided by CheckWinStep or
 * OnPathEnd, which hand the player a win step, and battleFinished and GetBattleResult put the
 * outcome to the checker. Entities are kept as handles, so the accessors can return null and
 * callers test for it.
 */
#include "game/runner/MBattleController.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/animation/PathMover.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "game/runner/BossEntity.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/IMBattleController.h"
#include "game/runner/KillEnemyBattleResultChecker.h"
#include "game/runner/MActionStateType.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TestingObjs.h"
#include "game/runner/WinObj.h"
#include "game/runner/WinStepTrigger.h"
#include "game/runner/WinTriggerWidget.h"
#include "game/util/GameDebug.h"
#include "game/util/ScreenshotHelper.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(MBattleController);

void MBattleController::Describe(vr::TypeBuilder<MBattleController>& t) {
    t.method("CheckWinStep", &MBattleController::CheckWinStep);
}

// The order matters: Scan fills the handles that InitEntities reads, so initializing first would
// reach no entities. The config pointer may be null; the time limit is then 0.
void MBattleController::InitBattle(const GameBattleData* battleData, int64_t myPlayerId, MBattle3DScene* battle3DScene,
                                   const BattleMapData* mapData, MBattleDataConfig* dataConfig) {
    GameDebug::Log(StringFormat::Format("Init:{0} ", battleData ? battleData->ToString() : std::string("null")));
    Init(battleData, myPlayerId, battle3DScene, mapData, dataConfig);
    m_MBattleDataConfig = dataConfig;
    m_FirstTimeLevel = battleData && battleData->firstTimeLevelGame;
    const LevelArche* arche = dataConfig && battleData ? dataConfig->GetLevel(battleData->level) : nullptr;
    // A level without a configuration entry gets 0, which means no time is shown.
    m_LimitTime = arche ? arche->limitTime : 0;
    IgnoreIdleLayerPairs();
    Scan(battle3DScene);
    InitEntities(dataConfig);
    InitResultChecker(battle3DScene);
}

// Only the player's contacts and the fallen bodies' landings have rules: the pairs that no
// rule reads (limb bones among themselves, enemies and bones against the track's triggers)
// are left out of the physics world's work.
void MBattleController::IgnoreIdleLayerPairs() {
    // The loops pair the four quiet layers with each other and with themselves. A negative index
    // marks a layer that could not be found, and its pairs are skipped.
    const int bones = layerIgnoreRaycast();
    const int quiet[] = {bones, layerEnemy(), layerWidget(), layerBlock()};
    for (int a : quiet)
        for (int b : quiet)
            if (a >= 0 && b >= 0) vr::Physics::ignoreLayerCollision(a, b, true);
    // Living enemies stand on nothing; the fallen ones are on the bones' layer by then.
    if (layerEnemy() >= 0 && layerGround() >= 0) vr::Physics::ignoreLayerCollision(layerEnemy(), layerGround(), true);
    // A fallen body lands on the track but never shoves the player running through it.
    if (bones >= 0 && layerPlayer() >= 0) vr::Physics::ignoreLayerCollision(bones, layerPlayer(), true);
}

void MBattleController::Scan(const MBattle3DScene* battle3DScene) {
    m_AllEntities.clear();
    vr::Transform* parent = battle3DScene ? battle3DScene->logicItemsParent() : nullptr;
    // Returning here leaves no player found by this scan, and a level without a player counts as
    // finished.
    if (!parent) {
        GameDebug::LogError("Runner level: the scene has no logic items parent; the level cannot run");
        return;
    }
    // Only entities below the logic items parent are found; those placed elsewhere in the scene
    // take no part.
    for (ViewEntity* e : parent->gameObject()->getComponentsInChildren<ViewEntity, true>()) {
        m_AllEntities.emplace_back(e);
        Sort(e);
    }
}

// By exact class: a boss is not one of the enemies.
void MBattleController::Sort(ViewEntity* e) {
    // typeid on the dereferenced pointer gives the object's real class, so a class derived from
    // one of these matches no branch and stays in m_AllEntities only. For the single-entity slots,
    // a later match replaces an earlier one.
    const std::type_info& type = typeid(*e);
    if (type == typeid(PlayerEntity))
        m_Me = static_cast<PlayerEntity*>(e);
    else if (type == typeid(EnemyEntity))
        m_EnemyEntities.emplace_back(static_cast<EnemyEntity*>(e));
    else if (type == typeid(WinStepTrigger))
        m_WinSteps.emplace_back(static_cast<WinStepTrigger*>(e));
    else if (type == typeid(BossEntity))
        m_Boss = static_cast<BossEntity*>(e);
    else if (type == typeid(WinTriggerWidget))
        m_WinTriggerWidget = static_cast<WinTriggerWidget*>(e);
    else if (type == typeid(WinObj))
        m_WinObj = static_cast<WinObj*>(e);
    else if (type == typeid(TestingObjs))
        m_TestingObjs = static_cast<TestingObjs*>(e);
}

void MBattleController::InitEntities(const MBattleDataConfig* dataConfig) {
    // Enemies and boss are initialized before the player, and also when there is no player.
    for (EnemyEntity* enemy : enemies())
        enemy->Init(nullptr, dataConfig);
    if (BossEntity* b = boss()) b->Init(nullptr, dataConfig);
    PlayerEntity* player = me();
    if (!player) {
        GameDebug::LogError("Runner level: no active player in the scene; the level ends at once");
        return;
    }
    player->Init(nullptr, dataConfig);
    if (vr::PathMover* mover = player->pathMover()) {
        // The callback holds a handle instead of a raw this, so a mover that reaches its end after
        // the controller is gone does nothing.
        vr::Handle<MBattleController> self(this);
        mover->onEnd = [self] {
            if (MBattleController* c = self.get()) c->OnPathEnd();
        };
    } else {
        GameDebug::LogError("Runner level: the player \"" + player->gameObject()->name() +
                            "\" has no path mover above it; the level ends at once");
    }
}

void MBattleController::InitResultChecker(MBattle3DScene* /*battle3DScene*/) {
    auto* checker = gameObject()->getComponent<KillEnemyBattleResultChecker>();
    // A checker already placed on the object is reused; one is added only when none is there.
    if (!checker) checker = gameObject()->addComponent<KillEnemyBattleResultChecker>();
    m_BattleResultChecker = checker;
    checker->Init(this);
}

void MBattleController::GameStart() {
    // A second start would restart the clock and the player's path.
    if (GameStarted()) return;
    BattleController::GameStart();
    // The listener hears of the start before the player moves or its health is set.
    if (IMBattleController* listener = IGameBattleController()) listener->OnBattleStart();
    if (PlayerEntity* player = me()) {
        player->StartMove();
        player->UpdateHealth(player->initHealthy, false);
    }
}

bool MBattleController::battleFinished() const {
    // A level missing its player or track cannot go on: it ends at the first poll, not won.
    const BattleResultChecker* checker = battleResultChecker();
    // The player and mover tests come before the checker's own verdict, so a level with a player
    // but no path also ends.
    const PlayerEntity* player = me();
    return !checker || !player || !player->pathMover() || checker->battleFinished();
}

std::optional<BattleResult> MBattleController::GetBattleResult() {
    BattleResultChecker* checker = battleResultChecker();
    // No checker means no result at all, which BattleFinish takes as a reason not to call
    // onBattleFinish.
    if (!checker) return std::nullopt;
    return checker->GetBattleResult();
}

void MBattleController::RecordEnd(const char* end, bool win) {
    // Once the record counts as ended, later calls change nothing, so the end noted first stands.
    if (m_RunRecord.ended()) return;
    const PlayerEntity* player = me();
    m_RunRecord.end = end;
    m_RunRecord.win = win;
    // A win stores at least 1 when there is a player, so a multi of 0 becomes 1; a loss stores 0
    // whatever the player had reached.
    m_RunRecord.multi = win && player ? std::max(player->multi(), 1) : 0;
}

void MBattleController::BattleFinish() {
    m_RunRecord.endFrame = static_cast<int>(vr::Time::frameCount());
    const std::optional<BattleResult> result = GetBattleResult();
    // The callback runs before the time scale is reset, so a scale it sets is overwritten by the 1
    // below.
    if (result && onBattleFinish) onBattleFinish(*result);
    vr::Time::setTimeScale(1);
    GameDebug::Log(StringFormat::Format("游戏结束：{0}  userScore:{1}", level(), result ? result->score : 0.f));
}

void MBattleController::update() {
    BattleController::update();
    // Tested after the base update, so a battle that ends during that call takes no more
    // screenshots.
    if (state() == State_End) return;
    // One shot per press, and only where a developer asked for log output.
    if (GameDebug::InfoEnabled() && vr::Input::getKeyDown(vr::Key::S)) ScreenshotHelper::Capture();
}

void MBattleController::OptPlayerMove(vr::Vector2 vec) {
    // The pad's vertical axis becomes the track's depth: (3, 4) turns into (3, 0, 4).
    if (PlayerEntity* player = me()) player->OptMove({vec.x, 0, vec.y});
}

void MBattleController::OptPlayerStopMove() {
    if (PlayerEntity* player = me()) player->OptStop();
}

void MBattleController::OptPlayerAttack() {
    if (PlayerEntity* player = me()) player->OptAttack();
}

namespace {
// The best-paying step among `steps` that `accept` lets through; null when none.
template <class Accept> WinStepTrigger* BestStep(const std::vector<WinStepTrigger*>& steps, Accept accept) {
    // The comparison is strict, so of two steps with equal multi the first in the list is kept.
    WinStepTrigger* best = nullptr;
    for (WinStepTrigger* step : steps)
        if (accept(*step) && (!best || step->multi > best->multi)) best = step;
    return best;
}
} // namespace

// Gives the win for a hammer blow by how high the widget peaked. With steps of multi 1, 2 and 3 at
// heights 2, 4 and 6, a peak of 5 clears the first two and pays 2. A player who has already won or
// failed is left alone, so a repeated call cannot decide the run again.
void MBattleController::CheckWinStep() {
    PlayerEntity* player = me();
    if (!player || player->win() || player->fail()) return;
    const WinTriggerWidget* widget = winTriggerWidget();
    // Without a widget the peak is minus infinity, so no step at a finite height passes and the
    // player gets multi 1 with a null step.
    const float peak = widget ? widget->peakY() : -INFINITY;
    WinStepTrigger* step =
        BestStep(winSteps(), [peak](WinStepTrigger& s) { return s.transform().position().y <= peak; });
    player->OnWinStep(step ? step->multi : 1, step, "hammer");
}

void MBattleController::OnPathEnd() {
    PlayerEntity* player = me();
    if (!player) return;
    // Stops the player first, because movement ends here even when the run is decided elsewhere.
    player->StopMove();
    if (player->win() || player->fail()) return;
    // A hammer held or a boss still standing decides the run by its own blow.
    const BossEntity* fighting = player->curTargetBoss();
    // Leaves the run open: a held hammer or a living target boss keeps this method from giving a
    // win.
    if (player->hammer() || (fighting && !fighting->dead())) return;
    // The best step cleared on the way (the hammer tower's marks beside the track are steps
    // too, but nobody passes them).
    const int reached = m_RunRecord.stepReached;
    // Matches the recorded number exactly instead of taking the highest step. A record of 3 picks
    // a step with multi 3; a record of 0 gives multi 1 and no step.
    WinStepTrigger* step = BestStep(winSteps(), [reached](WinStepTrigger& s) { return s.multi == reached; });
    player->OnWinStep(std::max(reached, 1), reached > 0 ? step : nullptr, "path");
}

IBattleControllerView* MBattleController::battleListener() const { return BattleController::battleListener(); }

void MBattleController::setBattleListener(IBattleControllerView* listener) {
    // A listener that is not an IMBattleController is stored as null, so it gets no calls.
    BattleController::setBattleListener(dynamic_cast<IMBattleController*>(listener));
}

IMBattleController* MBattleController::IGameBattleController() const {
    // The base class keeps the listener under its general type, so the cast is needed to reach the
    // runner's own calls.
    return dynamic_cast<IMBattleController*>(battleListener());
}

const MBattleDataConfig* MBattleController::mBattleDataConfig() const { return m_MBattleDataConfig.get(); }
// Null until Scan finds a player, so each caller tests the result before using it.
PlayerEntity* MBattleController::me() const { return m_Me.get(); }
BossEntity* MBattleController::boss() const { return m_Boss.get(); }
WinTriggerWidget* MBattleController::winTriggerWidget() const { return m_WinTriggerWidget.get(); }
WinObj* MBattleController::winObj() const { return m_WinObj.get(); }
TestingObjs* MBattleController::testingObjs() const { return m_TestingObjs.get(); }
BattleResultChecker* MBattleController::battleResultChecker() const { return m_BattleResultChecker.get(); }

// Null when the scene is of another class.
MBattle3DScene* MBattleController::mBattle3DScene() const { return dynamic_cast<MBattle3DScene*>(battle3DScene()); }

int MBattleController::timeLeft() const {
    // Rounds up, so a limit of 30 after 12.3 seconds shows 18, and 1 stays until the limit is
    // reached. It does not drop below 0 once time has run over.
    return std::max(0, static_cast<int>(std::ceil(static_cast<float>(m_LimitTime) - time())));
}

// Builds a new list on each call and leaves out handles that no longer resolve. Fetch it again
// rather than keeping the raw pointers, since they do not follow an entity's lifetime as the
// handles do.
std::vector<EnemyEntity*> MBattleController::enemies() const {
    std::vector<EnemyEntity*> out;
    for (const auto& h : m_EnemyEntities)
        if (EnemyEntity* e = h.get()) out.push_back(e);
    return out;
}

// Built like enemies(), so the win checks never meet a null step.
std::vector<WinStepTrigger*> MBattleController::winSteps() const {
    std::vector<WinStepTrigger*> out;
    for (const auto& h : m_WinSteps)
        if (WinStepTrigger* s = h.get()) out.push_back(s);
    return out;
}

// The layer getters look the index up by name on each call. The result can be negative, so test it
// before using it as an index, as IgnoreIdleLayerPairs does.
int MBattleController::layerEnemy() { return vr::Layers::nameToLayer("Enemy"); }
int MBattleController::layerHammer() { return vr::Layers::nameToLayer("Hammer"); }
int MBattleController::layerBoss() { return vr::Layers::nameToLayer("Boss"); }
int MBattleController::layerWidget() { return vr::Layers::nameToLayer(Layer_Widget_Name); }
int MBattleController::layerBlock() { return vr::Layers::nameToLayer(Layer_Block_Name); }
int MBattleController::layerGround() { return vr::Layers::nameToLayer(Layer_Ground_Name); }
int MBattleController::layerPlayer() { return vr::Layers::nameToLayer(Layer_Player_Name); }
// Covers the Enemy layer, despite the word trigger in its name.
uint32_t MBattleController::layerTriggerMask() { return LayerMask(layerEnemy()); }
uint32_t MBattleController::layerHammerMask() { return LayerMask(layerHammer()); }
uint32_t MBattleController::layerBossMask() { return LayerMask(layerBoss()); }
uint32_t MBattleController::LayerWidgetMask() { return LayerMask(layerWidget()); }
uint32_t MBattleController::layerBlockMask() { return LayerMask(layerBlock()); }
uint32_t MBattleController::layerGroundMask() { return LayerMask(layerGround()); }
uint32_t MBattleController::layerPlayerMask() { return LayerMask(layerPlayer()); }

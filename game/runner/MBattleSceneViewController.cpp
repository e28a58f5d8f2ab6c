/*
 * Assembles a runner level for the base display: it supplies the controller, the 3D scene, the
 * configuration and the HUD, and connects the HUD to the controller as its listener. When the
 * level ends it stores a report of the run, opens the result display and logs the outcome. Two
 * statics outlive a single level: s_Current, the latest display, and s_LastReport, the last
 * finished run. On quit the latest display writes one of the two runs, live or finished, into the
 * engine's report.
 */
#include "game/runner/MBattleSceneViewController.h"

#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleMapData.h"
#include "game/meta/MResultUIViewController.h"
#include "game/meta/ResultSceneUI.h"
#include "game/res/AudioController.h"
#include "game/runner/AutoplayBot.h"
#include "game/runner/GameBattleData.h"
#include "game/runner/IMBattleUiViewController.h"
#include "game/runner/MBattle3DScene.h"
#include "game/runner/MBattleController.h"
#include "game/runner/MBattleDataConfig.h"
#include "game/runner/MBattleMainUI.h"
#include "game/runner/PlayerEntity.h"
#include "game/sdk/AnalyticsLog.h"
#include "game/shell/MGame.h"
#include "game/util/GameDebug.h"
#include "game/util/LaunchOptions.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(MBattleSceneViewController);

namespace {
// The game makes this game's battle data, which knows whether the level is new to the player.
[[maybe_unused]] const bool kBattleDataMaker =
    MGame::UseBattleDataMaker([](bool firstTimeLevelGame) -> std::unique_ptr<BattleData> {
        // The maker is registered during static initialization, through a constant that exists
        // only for its initializer. InitBattle relies on this type: it casts the data back to
        // GameBattleData to pass it to the controller.
        auto data = std::make_unique<GameBattleData>();
        data->firstTimeLevelGame = firstTimeLevelGame;
        return data;
    });
} // namespace

void MBattleSceneViewController::Describe(vr::TypeBuilder<MBattleSceneViewController>&) {}

void MBattleSceneViewController::DidLoadView() {
    // The newest display to load takes over the report on quit, even while an older one still
    // exists.
    s_Current = this;
    BattleSceneViewController::DidLoadView();
}

MBattleController* MBattleSceneViewController::mBattleController() const {
    return dynamic_cast<MBattleController*>(battleController());
}

IMBattleUiViewController* MBattleSceneViewController::uiDisplay() const {
    // Gives null when the navigation child, its component or the display is not there, so callers
    // have to check.
    const vr::SceneObject* navObject = gameObject()->findChild(battleSceneNavName);
    const auto* nav = navObject ? navObject->getComponent<ViewControllerNav>() : nullptr;
    return nav ? nav->FindDisplay<IMBattleUiViewController>() : nullptr;
}

BattleController* MBattleSceneViewController::NewBattleController() {
    return vr::SceneObject::create("BattleController", &transform())->addComponent<MBattleController>();
}

Battle3DScene* MBattleSceneViewController::GenBattle3DScene() {
    // The game's scene built in advance, when it is this map's; the game forgets it either way.
    if (MGame* game = MGame::Instance())
        if (Battle3DScene* scene = game->TakePrebuiltScene(mapId())) {
            // Attached before it is activated, so the scene is already under this display when its
            // objects come alive.
            scene->transform().setParent(&transform(), false);
            scene->gameObject()->setActive(true);
            return scene;
        }
    return GenBattle3DScene(mapId(), &transform());
}

Battle3DScene* MBattleSceneViewController::GenBattle3DScene(int mapId, vr::Transform* parent) {
    GameDebug::Log(StringFormat::Format("load battle scene:{0}", mapId));
    const std::string path = Battle3DScene::ScenePrefabPath(mapId);
    // A map without a scene template is logged with its path and replaced by map 1, so the level
    // can still be built.
    if (vr::AssetDatabase::instance().exists(path, typeid(vr::Template))) return Battle3DScene::Create(mapId, parent);
    GameDebug::LogError(missingSceneError + path);
    return Battle3DScene::Create(1, parent);
}

void MBattleSceneViewController::InitBattle(const BattleData& data, int64_t myPlayerId) {
    MBattleController* controller = mBattleController();
    auto* scene = dynamic_cast<MBattle3DScene*>(m_3DScene.get());
    // Thrown to the base's build guard, which logs it and leaves the level unstarted.
    if (!controller || !scene) throw std::runtime_error("the level scene is not a runner scene");
    // The record is owned here and freed when this method returns; the controller gets a bare
    // pointer that is good only during its InitBattle.
    const std::unique_ptr<BattleMapData> mapData = LoadMapRecord(*scene, data.mapId);
    const Game* game = Game::Instance();
    // The first configuration found wins: the game's, then one on this display, then a new
    // component with default values. The controller therefore never receives null for it.
    auto* config = dynamic_cast<MBattleDataConfig*>(game ? game->battleDataConfig() : nullptr);
    // Without a game (a demo, a test): the display's own configuration, else the defaults.
    if (!config) config = gameObject()->getComponent<MBattleDataConfig>();
    if (!config) config = controller->gameObject()->addComponent<MBattleDataConfig>();
    // Data of another type arrives as null, because the pointer form of dynamic_cast does not
    // throw.
    controller->InitBattle(dynamic_cast<const GameBattleData*>(&data), myPlayerId, scene, mapData.get(), config);
}

std::unique_ptr<BattleMapData> MBattleSceneViewController::LoadMapRecord(Battle3DScene& scene, int mapId) {
    return scene.LoadLocalData(mapId);
}

void MBattleSceneViewController::CreateUI() {
    IMBattleUiViewController* display = OpenUI<IMBattleUiViewController>();
    m_UI = display ? dynamic_cast<MBattleMainUI*>(display->panel()) : nullptr;
    // The bot plays on the HUD of each level, made again with it.
    if (MBattleMainUI* hud = m_UI.get(); hud && LaunchOptions::instance().autoplay)
        hud->gameObject()->addComponent<AutoplayBot>();
    // The cast moves the pointer to the HUD's IMBattleController part. A null HUD stays null
    // through it, so a failed display sets no listener.
    if (BattleController* controller = battleController())
        controller->setBattleListener(static_cast<IMBattleController*>(m_UI.get()));
}

ResultUIViewController* MBattleSceneViewController::LoadResultDisplay() {
    return battleSceneNav()->LoadDisplay<MResultUIViewController>();
}

void MBattleSceneViewController::ShowResult(const BattleResult& result) {
    // The report is taken before the result display opens, while the controller and its player can
    // still be read.
    nlohmann::json report;
    WriteReport(report);
    s_LastReport = std::move(report);
    GotoResultScene(result);
    const int counter = Game::s_CurLevel();
    GameDebug::Log(StringFormat::Format("游戏结束 统计：{0}  userScore:{1}", counter, result.score));
    AnalyticsLog::GameFinished(result.win, static_cast<int>(result.score), std::to_string(counter));
    if (!result.win) return;
    // Only a win silences the music, after a delay. The audio controller is looked up after the
    // wait, not before, since it may be gone by then.
    startRoutine([]() -> vr::Routine {
        co_await vr::seconds(winMusicStopDelay);
        if (AudioController* audio = AudioController::instance()) audio->StopAllMusic();
    }());
}

void MBattleSceneViewController::onApplicationFocus(bool focused) {
    // Losing focus pauses; regaining it does not resume, so the player carries on from the pause
    // panel.
    if (focused) return;
    if (IMBattleUiViewController* display = uiDisplay()) display->Pause();
}

void MBattleSceneViewController::WriteReport(nlohmann::json& out) const {
    const MBattleController* controller = mBattleController();
    // Returns before touching the output, which leaves a fresh value null; onApplicationQuit tests
    // for exactly that with is_object.
    if (!controller) return;
    const RunRecord& record = controller->runRecord();
    record.WriteJson(out["runner"]);
    // A run that has not ended reports "none", so a quit in mid-level is not counted as a loss.
    out["result"] = record.ended() ? (record.win ? "win" : "lose") : "none";
    out["multiplier"] = record.multi;
    const PlayerEntity* player = controller->me();
    out["health"] = player ? player->weight() : 0;
    // Without a player the status is -1 and the health 0.
    out["status"] = player ? player->status() : -1;
    out["fever"] = record.feverFills;
    out["kills"] = record.kills;
    out["blocks"] = record.blocks;
    out["items"] = {{"good", record.itemsGood}, {"bad", record.itemsBad}};
    out["doors"] = record.doors;
    out["finish"] = {{"kind", record.ended() ? record.end : "none"}, {"step", record.stepReached}};
    out["seconds"] = controller->GameStarted() ? controller->time() : 0.f;
}

void MBattleSceneViewController::onApplicationQuit() {
    // One display speaks for the run: the latest. Its level being played, else the last one
    // that finished.
    if (s_Current != this) return;
    nlohmann::json& out = vr::Engine::current().report();
    // Written ahead of the run's values, so the counts appear even when no level was played.
    out["analytics"] = {{"gameStarted", AnalyticsLog::startedCount()}, {"gameFinished", AnalyticsLog::finishedCount()}};
    nlohmann::json report;
    const MBattleController* controller = mBattleController();
    // A level in progress is reported live. Before its start or after its end the stored report is
    // used, which stays null until some run has finished.
    if (controller && controller->GameStarted() && !controller->gameEnd())
        WriteReport(report);
    else
        report = s_LastReport;
    if (!report.is_object()) return;
    // Merged key by key at the top level: entries already in the engine's report stay unless the
    // run has the same key.
    for (auto& [key, value] : report.items())
        out[key] = value;
}

void MBattleSceneViewController::onDestroy() {
    // Cleared only by its owner: a newer display may have registered before this one is destroyed,
    // and it must keep its place.
    if (s_Current == this) s_Current = nullptr;
    BattleSceneViewController::onDestroy();
}

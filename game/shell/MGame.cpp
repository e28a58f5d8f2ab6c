/*
 * Runs the level flow on top of Game: it picks a level's map, builds its battle data, opens the
 * battle display and looks after the map assets. PreInit sets up the profile holder and the ads,
 * and _Start builds one scene ahead of time, which the first battle display may take.
 * EnterBattleScene records the open level, map and display, and hudState derives the visible state
 * from that display. The first-home notice and the report both rely on that state.
 */
#include "game/shell/MGame.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleDataConfig.h"
#include "game/battle/BattleSceneViewController.h"
#include "game/battle/ResultUIViewController.h"
#include "game/nav/ViewControllerNav.h"
#include "game/res/ResourceManager.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/DesktopServices.h"
#include "game/shell/GameBattleHost.h"
#include "game/shell/InstantiateWith.h"
#include "game/shell/MGameData.h"
#include "game/shell/MLocalUserData.h"
#include "game/util/AppBuildInfo.h"
#include "game/util/GameDebug.h"
#include "game/util/Localization.h"
#include "game/util/ScreenshotHelper.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(MGame);

namespace {
constexpr const char* kPrebuiltHolderName = "PrebuiltScene";
} // namespace

MGame::MGame() = default;

// Copies only the base part and the config field. The profile has a single owner, and the open
// display and prebuilt scene belong to the running instance, so a copy does not take them over.
MGame::MGame(const MGame& other) : Game(other), m_BattleDataConfig(other.m_BattleDataConfig) {}

MGame::~MGame() = default;

void MGame::Describe(vr::TypeBuilder<MGame>& t) { t.field("m_BattleDataConfig", &MGame::m_BattleDataConfig); }

// A function-local static exists from its first use, so a maker can be set during static
// initialisation in any order; homeListeners works the same way.
MGame::BattleDataMaker& MGame::battleDataMaker() {
    static BattleDataMaker maker;
    return maker;
}

// The constant true lets a call initialise a static variable. An empty maker brings back the plain
// BattleData.
bool MGame::UseBattleDataMaker(BattleDataMaker maker) {
    battleDataMaker() = std::move(maker);
    return true;
}

std::vector<MGame::HomeListener>& MGame::homeListeners() {
    static std::vector<HomeListener> listeners;
    return listeners;
}

bool MGame::AddFirstHomeListener(HomeListener listener) {
    homeListeners().push_back(std::move(listener));
    return true;
}

void MGame::NoticeFirstHome() {
    if (m_HomeShown || hudState() != "home") return;
    // Set before the listeners run, so a listener that leads back here does not start a second
    // round.
    m_HomeShown = true;
    for (const HomeListener& listener : homeListeners())
        vr::guarded("first home listener", [&] { listener(GetActiveSceneNav()); });
}

GameData* MGame::data() const { return m_GameData.get(); }

void MGame::data(std::unique_ptr<GameData> value) {
    // Ownership moves only once the cast succeeds: `value` lets go first, then m_GameData takes
    // the same object, so it never has two owners. Null or another type of GameData clears the
    // profile, and the rejected object dies with `value`.
    if (auto* runner = dynamic_cast<MGameData*>(value.get())) {
        value.release();
        m_GameData.reset(runner);
    } else {
        m_GameData.reset();
    }
}

MGameUser* MGame::MUser() const { return m_GameData ? m_GameData->user() : nullptr; }

int MGame::HasPlayedLevel() {
    const int stored = vr::PrefStore::instance().getInt(HasPlayedLevelKey, 0);
    // A stored number outside 0 to maxLevel() counts as nothing played: with 50 levels, 80 reads
    // as 0.
    return stored >= 0 && stored <= maxLevel() ? stored : 0;
}

void MGame::HasPlayedLevel(int level) { vr::PrefStore::instance().setInt(HasPlayedLevelKey, level); }

void MGame::PreInit() {
    // The quit callback may be called after this component is gone, so it holds a handle and not
    // `this`, and then answers false, which means stay.
    const vr::Handle<MGame> self(this);
    SdkController(DesktopServices::CreateSDKController([self](std::function<void(bool)> answer) {
        if (MGame* game = self.get()) game->AskToQuit(std::move(answer));
        else answer(false);
    }));
    Game::PreInit();
    m_GameData = std::make_unique<MGameData>();
    adManager()->Init(DesktopServices::CreateAdControllers());
    GameBattleHost::instance().SetAdManager(adManager());
}

void MGame::AskToQuit(std::function<void(bool quit)> answer) {
    // Both buttons and the no-dialog path share this one function, so whichever replies first uses
    // it up and later replies do nothing.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto reply = [once](bool quit) {
        if (!*once) return;
        // Moved out and cleared before it runs, so a reply made from inside the answer finds
        // nothing to call. The explicit null is needed because a moved-from std::function is not
        // guaranteed to be empty.
        auto run = std::move(*once);
        *once = nullptr;
        run(quit);
    };
    if (!ShowNoticePanelWithTwoBtn(Localization::instance().GetValue(quitContentKey), [reply] { reply(true); },
                                   [reply] { reply(false); }))
        reply(false); // no dialog to ask with: stay
}

void MGame::_Awake() {
    Game::_Awake();
    // A config already set on the field wins; the component on the same object is only the
    // fallback.
    if (!m_BattleDataConfig) m_BattleDataConfig = gameObject()->getComponentDerived<BattleDataConfig>();
}

void MGame::_Start() {
    Game::_Start();
    PrebuildScene();
}

void MGame::onDestroy() {
    // Only the current instance detaches the ads, so destroying a spare copy leaves the live
    // game's manager in place.
    if (Game::Instance() == this) GameBattleHost::instance().SetAdManager(nullptr);
    Game::onDestroy();
}

std::unique_ptr<LocalUserData> MGame::GetLocalUserData() {
    return ReadLocalUserData(std::make_unique<MLocalUserData>());
}

// Up to loopMaxLevel a level plays the map of its own number; later ones repeat a random map. With
// a limit of 10, level 10 plays map 10 and level 11 draws with range(2, 11). Each call draws
// again, so the result has to be kept, as GetBattleData does in mapId. Without a config, the limit
// of a default-made one applies.
int MGame::MapIdFor(int level) {
    const BattleDataConfig* config = battleDataConfig();
    const int loopMaxLevel = config ? config->loopMaxLevel : BattleDataConfig().loopMaxLevel;
    if (level <= loopMaxLevel) return level;
    if (loopMaxLevel < 2) {
        // Repeats never draw map 1, so one map leaves nothing to draw from.
        if (!m_LoopErrorLogged)
            GameDebug::LogError(StringFormat::Format("loopMaxLevel {0} leaves no map to repeat; playing map 1",
                                                     loopMaxLevel));
        m_LoopErrorLogged = true;
        return 1;
    }
    vr::Engine* engine = vr::Engine::tryCurrent();
    return engine ? engine->random().range(2, loopMaxLevel + 1) : 2;
}

std::unique_ptr<BattleData> MGame::GetBattleData(int level, int mapId) {
    // Must be worked out before the new level is stored. With 6 stored, level 7 is a first time
    // and stores 7; playing 7 again or going back to 5 is not, and leaves the 7 alone.
    const bool firstTime = HasPlayedLevel() < level;
    if (firstTime) HasPlayedLevel(level);
    const BattleDataMaker& maker = battleDataMaker();
    std::unique_ptr<BattleData> battleData = maker ? maker(firstTime) : nullptr;
    if (!battleData) battleData = std::make_unique<BattleData>();
    battleData->level = level;
    // A positive mapId forces that map; 0 or less lets MapIdFor choose.
    battleData->mapId = mapId > 0 ? mapId : MapIdFor(level);
    BattlePlayerData player;
    // Without a profile the player is still added, with its default fields, so the list is not
    // left without an entry.
    if (const MGameUser* profile = MUser()) {
        player.playerId = profile->id();
        player.name = profile->name();
        player.roleId = profile->curRoleId();
    }
    battleData->players.push_back(std::move(player));
    return battleData;
}

void MGame::PrebuildScene() {
    // The level the splash will open; a repeat draws its map only then, so it is not built.
    const int counter = s_CurLevel() == -1 ? curLevel() : s_CurLevel();
    const int level = std::clamp(LevelOfCounter(counter, maxLevel()), minLevel, maxLevel());
    const BattleDataConfig* config = battleDataConfig();
    if (config && level > config->loopMaxLevel) return;
    if (!vr::AssetDatabase::instance().exists(Battle3DScene::ScenePrefabPath(level), typeid(vr::Template))) return;
    // Built inside an inactive holder: nothing in it wakes, runs a frame or a physics step
    // until the display that takes it puts it under its own object.
    vr::SceneObject* holder = vr::SceneObject::create(kPrebuiltHolderName, &transform());
    // Done before Create, so the scene comes into being under an inactive parent and nothing in it
    // has a chance to wake.
    holder->setActive(false);
    // The level number serves as the map id here, matching MapIdFor, which returns levels up to
    // the limit unchanged.
    tempScene = Battle3DScene::Create(level, &holder->transform());
    if (tempScene) m_PrebuiltMapId = level;
}

// Hands the scene over once, and only for the map it was built for. If map 3 was built and map 5
// is wanted, the scene is destroyed and the caller gets null.
Battle3DScene* MGame::TakePrebuiltScene(int mapId) {
    Battle3DScene* scene = tempScene.get();
    if (!scene) return nullptr;
    if (m_PrebuiltMapId != mapId) {
        DiscardPrebuiltScene();
        return nullptr;
    }
    // Forgetting the scene here keeps a later DiscardPrebuiltScene from destroying one that is in
    // use.
    tempScene.reset();
    m_PrebuiltState = "taken";
    return scene;
}

// Does nothing once the scene is taken or discarded, so it can be called repeatedly. The objects
// are destroyed before their map's assets are released.
void MGame::DiscardPrebuiltScene() {
    Battle3DScene* scene = tempScene.get();
    if (!scene) return;
    scene->gameObject()->destroy();
    tempScene.reset();
    m_PrebuiltState = "discarded";
    ReleaseMapAssets(m_PrebuiltMapId);
}

std::vector<int> MGame::CachedSceneMaps() {
    // Map 0 serves only to learn the folder of the scene paths; no such map has to exist.
    const std::string any = Battle3DScene::ScenePrefabPath(0);
    const std::string folder = any.substr(0, any.rfind('/') + 1);
    std::vector<int> maps;
    for (const std::string& path : vr::AssetDatabase::instance().cachedPaths())
        if (path.starts_with(folder)) maps.push_back(std::atoi(path.c_str() + folder.size()));
    return maps;
}

void MGame::ReleaseMapAssets(int mapId) {
    auto& db = vr::AssetDatabase::instance();
    db.forget(Battle3DScene::ScenePrefabPath(mapId), typeid(vr::Template));
    db.forget(Battle3DScene::MapDataPath(mapId), typeid(vr::TextAsset));
}

// Opens a level and returns its display, or null, with nothing changed, when there is no root
// navigation yet. `battleData` must not be null. Its level and map are read before it is moved
// into the display, since it is empty afterwards.
ViewController* MGame::EnterBattleScene(std::unique_ptr<BattleData> battleData, bool useDefaultLoadingAnim) {
    ViewControllerNav* nav = rootNav();
    if (!nav) {
        GameDebug::LogError("MGame: a level was asked for before the displays exist");
        return nullptr;
    }
    // Only the first level display may take the scene built in advance.
    if (m_BattleDisplay) DiscardPrebuiltScene();
    if (useDefaultLoadingAnim)
        if (auto* loading = InstantiateWith<ViewControllerLoadAnimation>(ResourceManager::sceneLoadingAnimPath))
            nav->ReplaceUIChangeAnimation(loading);
    m_Level = battleData->level;
    // A replay keeps its map's scene cached; another map lets the last one go.
    if (m_MapId > 0 && m_MapId != battleData->mapId) ReleaseMapAssets(m_MapId);
    m_MapId = battleData->mapId;
    ViewController* display = nav->LoadDisplay(battleDisplayType, true);
    if (auto* battle = dynamic_cast<BattleSceneViewController*>(display)) battle->Init(std::move(battleData));
    else GameDebug::LogError(std::string(battleDisplayType) + " is not a battle display: the level cannot open");
    NoteDisplay(battleDisplayType, true);
    // Set last, because the test near the top reads it to tell whether an earlier level display
    // still exists.
    m_BattleDisplay = display;
    return display;
}

BattleSceneViewController* MGame::battleDisplay() const {
    return dynamic_cast<BattleSceneViewController*>(m_BattleDisplay.get());
}

std::string MGame::hudState() const {
    BattleSceneViewController* display = battleDisplay();
    // A battle display that is covered by another view, or gone, counts as "none".
    if (!display || !rootNav() || rootNav()->GetPeek() != display) return "none";
    const vr::SceneObject* navObject = display->gameObject()->findChild(BattleSceneViewController::battleSceneNavName);
    const auto* inner = navObject ? navObject->getComponent<ViewControllerNav>() : nullptr;
    // Tested before the controller, so the result view wins even while GameStarted() is still
    // true.
    if (dynamic_cast<const ResultUIViewController*>(inner ? inner->GetPeek() : nullptr)) return "result";
    const BattleController* controller = display->battleController();
    // NoticeFirstHome compares against "home" and the report writes these words out, so renaming
    // one affects both.
    return controller && controller->GameStarted() ? "battle" : "home";
}

void MGame::update() {
    Game::update();
    // Stands before the early return below, so the notice works in every build and not only in
    // alpha ones.
    NoticeFirstHome();
    // Level testing: one numbered screenshot per press of S, in developer builds only.
    if (!started() || !AppBuildInfo::IsAlpha() || !vr::Input::getKeyDown(vr::Key::S)) return;
    ScreenshotHelper::Capture();
    ++m_Screenshots;
}

void MGame::WriteReport(nlohmann::json& out) const {
    // The base goes first because the role id is added to the "profile" object only if that is
    // already in the report.
    Game::WriteReport(out);
    const MGameUser* profile = MUser();
    if (profile && out.contains("profile")) out["profile"]["curRoleId"] = profile->curRoleId();
    // Level and map are left out until a level has been opened.
    if (m_Level > 0) {
        out["level"] = m_Level;
        out["mapId"] = m_MapId;
    }
    out["hud"] = hudState();
    out["prebuiltScene"] = m_PrebuiltState;
    out["scenesCached"] = CachedSceneMaps();
    if (profile) {
        out["coins"] = profile->coin();
        out["stars"] = GameBattleHost::TotalStars(*profile);
    }
}

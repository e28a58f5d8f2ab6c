/*
 * Runs the game from start-up to quit: awake claims the singleton and starts the services, start
 * loads the profile and opens the splash on the root display stack, and pausing or quitting saves.
 * Level play hangs on a counter in the preference store, which is folded into a level number,
 * turned into battle data and handed to the subclass's EnterBattleScene. Order matters: saving and
 * the key check in update stay off until start has finished, and a notice needs the root stack
 * that start creates. Notices and tips are made on demand and held by handle.
 */
#include "game/shell/Game.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleDataConfig.h"
#include "game/nav/IBackKeyHandler.h"
#include "game/nav/NoticePanel.h"
#include "game/nav/NoticePanelData.h"
#include "game/nav/ScaleTips.h"
#include "game/nav/ViewControllerNav.h"
#include "game/res/AudioController.h"
#include "game/res/GameSetting.h"
#include "game/res/ResourceManager.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/DemoAdPanel.h"
#include "game/sdk/EngineDataTracking.h"
#include "game/sdk/ILoginCtrl.h"
#include "game/sdk/ISDKController.h"
#include "game/shell/GameData.h"
#include "game/shell/InstantiateWith.h"
#include "game/shell/LocalUserData.h"
#include "game/shell/LocalUserDataStore.h"
#include "game/shell/SplashSceneDisplayController.h"
#include "game/util/EngineThread.h"
#include "game/util/GameDebug.h"
#include "game/util/LaunchOptions.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"

namespace {
constexpr const char* kNoticePanelPath = "Scene/Common/UI/NoticePanel";
} // namespace

Game::Game() = default;

// Copies the component base alone. The other members take their defaults, so m_IsSingleton is
// false and the copy's start and closing report do nothing unless its own awake claims the
// singleton.
Game::Game(const Game& other) : vr::Component(other) {}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the full types.
Game::~Game() = default;

ViewControllerNav* Game::rootNav() const { return m_RootViewControllerNav.get(); }

GameData* Game::data() const { return m_Data.get(); }

void Game::data(std::unique_ptr<GameData> value) { m_Data = std::move(value); }

void Game::SdkController(std::unique_ptr<ISDKController> controller) { m_SDKController = std::move(controller); }

ScaleTips* Game::tips() const { return m_Tips.get(); }

void Game::awake() {
    if (_instance) {
        // A second game would run the whole start-up again over the first one's services.
        GameDebug::LogError("GameInstance Not null");
        return;
    }
    // Published before PreInit, so code reached from the services' start-up already finds the game
    // through Instance().
    _instance = this;
    m_IsSingleton = true;
    PreInit();
    vr::Screen::setKeepAwake(true);
    _Awake();
    CheckConfig();
}

void Game::PreInit() {
    EngineThread::Init();
    m_GameSettting = std::make_unique<GameSetting>();
    m_GameSettting->Load();
    if (AudioController* audio = AudioController::instance()) m_GameSettting->AddAudioSettingListener(audio);
    m_AdManager = std::make_unique<AdManager>();
    // A subclass has to hand over its controller before calling this base version; one set later
    // is not initialised here.
    if (m_SDKController) m_SDKController->Init();
}

void Game::CheckConfig() {
    BattleDataConfig* config = battleDataConfig();
    if (!config) {
        GameDebug::LogError("Game: no BattleDataConfig on \"" + gameObject()->name() +
                            "\"; playing 4 levels on 4 maps");
        return;
    }
    // Both counts must be at least 1. If either fails, both are replaced: 10 levels on 0 maps
    // loses the 10 as well, so the pair stays consistent.
    if (config->maxLevel >= 1 && config->loopMaxLevel >= 1) return;
    GameDebug::LogError(
        StringFormat::Format("Game: BattleDataConfig {0}/{1} is not a level count; playing 4 levels on 4 maps",
                             config->maxLevel, config->loopMaxLevel));
    const BattleDataConfig defaults;
    config->maxLevel = defaults.maxLevel;
    config->loopMaxLevel = defaults.loopMaxLevel;
}

void Game::start() {
    // An instance that awake turned away stops here, and with m_Started still false its update and
    // SaveAll do nothing either.
    if (!m_IsSingleton) return;
    GameStart();
    _Start();
    // Set last, so neither the Escape key nor a save can act on a half-started game or a profile
    // that has not been loaded.
    m_Started = true;
}

void Game::GameStart() {
    vr::Time::setTargetFrameRate(60);
    // The record comes from a virtual call, so a subclass can supply an extended one. Without a
    // data holder there is no user and nothing is loaded.
    if (GameUser* profile = user()) profile->Init(*GetLocalUserData());
    if (!vr::EventSystem::current()) vr::SceneObject::create("EventSystem")->addComponent<vr::EventSystem>();
    m_DataTracking = std::make_unique<EngineDataTracking>();
    m_DataTracking->GameStart(kChannelId);
    // The stack has to exist before the animation is replaced and the splash loaded, since both go
    // through rootNav().
    m_RootViewControllerNav = vr::SceneObject::create("DisplayControllerRoot")->addComponent<ViewControllerNav>();
    if (auto* black = InstantiateWith<ViewControllerLoadAnimation>(ResourceManager::blackSceneLoadingAnimPath, nullptr))
        rootNav()->ReplaceUIChangeAnimation(black);
    rootNav()->LoadDisplay<SplashSceneDisplayController>(false);
    NoteDisplay(SplashSceneDisplayController::staticTypeName(), false);
    ApplyLaunchLevel();
}

void Game::ApplyLaunchLevel() {
    // A level given at launch is chosen as in the level list, once.
    int& launchLevel = LaunchOptions::instance().level;
    // Zero and negative values mean that no level was asked for.
    if (launchLevel <= 0) return;
    // With 4 levels, a launch level of 9 is stored as 4. std::clamp needs its lower bound not to
    // exceed the upper one, which CheckConfig arranges in awake by replacing counts below 1.
    s_CurLevel(std::clamp(launchLevel, minLevel, maxLevel()));
    launchLevel = -1;
}

void Game::NoteDisplay(const std::string& type, bool isLevel) {
    // A repeated display is not listed again, which keeps the list in order of first request; the
    // level count below still rises for each battle.
    if (std::find(m_DisplaysShown.begin(), m_DisplaysShown.end(), type) == m_DisplaysShown.end())
        m_DisplaysShown.push_back(type);
    if (isLevel) ++m_LevelsLoaded;
}

void Game::WriteReport(nlohmann::json& out) const {
    out["displays"] = m_DisplaysShown;
    const ViewController* active = rootNav() ? rootNav()->GetPeek() : nullptr;
    // Written as JSON null when no display is active, so the key is present either way.
    out["activeDisplay"] = active ? nlohmann::json(active->type().name) : nlohmann::json(nullptr);
    out["curLevel"] = s_CurLevel();
    out["levelsLoaded"] = m_LevelsLoaded;
    out["profileRecovered"] = m_ProfileRecovered;
    if (const GameUser* profile = user())
        out["profile"] = {{"id", profile->id()},
                          {"level", profile->level()},
                          {"coin", profile->coin()},
                          {"diamond", profile->diamond()},
                          {"card", profile->card()},
                          {"loginDays", profile->loginDays()},
                          {"levelStars", profile->levelStars()}};
}

void Game::update() {
    if (m_Started && vr::Input::getKeyDown(vr::Key::Escape)) GoBack();
}

void Game::onDestroy() {
    // A rejected second game is destroyed too, and it must not clear the handle to the first.
    if (_instance.get() == this) _instance.reset();
}

void Game::onApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void Game::onApplicationQuit() {
    SaveAll();
    if (m_IsSingleton)
        if (vr::Engine* engine = vr::Engine::tryCurrent()) WriteReport(engine->report());
}

void Game::SaveAll() {
    if (!m_Started) return;
    // The profile is updated first, so that the store's save comes after its latest values.
    if (GameUser* profile = user()) profile->UpdateLocalData();
    vr::PrefStore::instance().save();
}

vr::SceneObject* Game::modelSceneParent() {
    if (!m_ModelSceneParent) m_ModelSceneParent = vr::SceneObject::create("ModelSceneParent");
    return m_ModelSceneParent.get();
}

void Game::ClearModelScene() {
    for (auto& child : modelSceneParent()->children())
        child->destroy();
}

GameUser* Game::user() const {
    GameData* holder = data();
    return holder ? holder->gameUser() : nullptr;
}

int Game::maxLevel() {
    const Game* game = Instance();
    const BattleDataConfig* config = game ? game->battleDataConfig() : nullptr;
    // Works without a game as well: a default-built configuration then supplies the count.
    return config ? config->maxLevel : BattleDataConfig().maxLevel;
}

int Game::curLevel() const {
    const GameUser* profile = user();
    return profile ? profile->level() : minLevel;
}

int Game::s_CurLevel() { return vr::PrefStore::instance().getInt(CurLevelKey, -1); }

void Game::s_CurLevel(int value) { vr::PrefStore::instance().setInt(CurLevelKey, value); }

int Game::curGuideStep() const { return vr::PrefStore::instance().getInt(GuideStepKey, 0); }

void Game::curGuideStep(int value) { vr::PrefStore::instance().setInt(GuideStepKey, value); }

std::unique_ptr<LocalUserData> Game::GetLocalUserData() { return ReadLocalUserData(std::make_unique<LocalUserData>()); }

std::unique_ptr<LocalUserData> Game::ReadLocalUserData(std::unique_ptr<LocalUserData> record) {
    // A true result from Load marks the profile as recovered. The flag is not lowered again, so a
    // later read cannot hide it from the closing report.
    if (LocalUserDataStore::Load(vr::PrefStore::instance(), *record)) m_ProfileRecovered = true;
    return record;
}

int Game::CurrentCounter() {
    int counter = s_CurLevel();
    // No sequence has begun, so the profile's level becomes the counter and is stored at once.
    // With a profile at level 3, this call returns 3 and later calls count on from there.
    if (counter == -1) {
        counter = curLevel();
        s_CurLevel(counter);
    }
    return counter;
}

int Game::LevelOfCounter(int counter, int maxLevel) {
    // A count of 0 would divide by zero, so the counter then passes through unchanged. With 4
    // levels, counter 5 gives 1, while counter 8 leaves remainder 0, which the next line turns
    // into level 4.
    const int level = maxLevel == 0 ? counter : counter % maxLevel;
    return level == 0 ? maxLevel : level;
}

ViewController* Game::LoadCurLevelGame(bool useDefaultLoadingAnim) {
    return LoadGame(LevelOfCounter(CurrentCounter(), maxLevel()), useDefaultLoadingAnim, 0);
}

void Game::NextLevel() {
    // A damaged store may hold the largest counter there is; it stays there instead of overflowing.
    const int counter = int(std::min<int64_t>(int64_t(CurrentCounter()) + 1, std::numeric_limits<int>::max()));
    s_CurLevel(counter);
    const int levels = maxLevel();
    GameDebug::Log(
        StringFormat::Format("Next level:{0}  toPlayLevel:{1}", counter, levels == 0 ? counter : counter % levels));
    const int toPlay = LevelOfCounter(counter, levels);
    GameUser* profile = user();
    // The profile's level only rises here. With 4 levels, moving from counter 4 to 5 plays level 1
    // again, and a profile at level 4 keeps its 4.
    if (profile && profile->level() < toPlay) profile->UpdateLevel(toPlay);
}

ViewController* Game::LoadNextLevelGame() {
    NextLevel();
    return LoadCurLevelGame(true);
}

ViewController* Game::LoadGame(int level, bool useDefaultLoadingAnim, int mapId) {
    // The lower bound is applied last, so the level is at least minLevel even if the count were
    // below it. With 4 levels, 0 becomes 1 and 7 becomes 4.
    level = std::max(minLevel, std::min(level, maxLevel()));
    return EnterBattleScene(GetBattleData(level, mapId), useDefaultLoadingAnim);
}

int Game::MapId2LoopMapId(int mapId, int loopMaxLevel) {
    int r = loopMaxLevel == 0 ? mapId : mapId % loopMaxLevel;
    // Multiples of the loop length belong to the last map: on 4 maps, 8 gives 4 and 5 gives 1. A
    // mapId of 0 stays 0 instead of becoming the last map.
    if (r == 0 && mapId > 0) r = loopMaxLevel;
    GameDebug::Log(StringFormat::Format("mapId:{0} -> {1}   loopMaxLevel:{2}", mapId, r, loopMaxLevel));
    return r;
}

std::unique_ptr<BattleData> Game::GetBattleData(int level, int mapId) {
    auto battleData = std::make_unique<BattleData>();
    battleData->level = level;
    const BattleDataConfig* config = battleDataConfig();
    const int loopMaxLevel = config ? config->loopMaxLevel : BattleDataConfig().loopMaxLevel;
    // A positive mapId is taken as given, without wrapping. Otherwise the map follows from the
    // level: level 6 on 4 maps uses map 2.
    battleData->mapId = mapId > 0 ? mapId : MapId2LoopMapId(level, loopMaxLevel);
    BattlePlayerData player;
    // Without a profile the player keeps its default fields, but the battle still gets one player
    // entry.
    if (const GameUser* profile = user()) {
        player.playerId = profile->id();
        player.name = profile->name();
    }
    battleData->players.push_back(std::move(player));
    return battleData;
}

ViewController* Game::GetActiveScene() const {
    ViewController* active = rootNav() ? rootNav()->GetPeek() : nullptr;
    if (!active) GameDebug::LogError("activeScene == null!");
    return active;
}

ViewControllerNav* Game::GetActiveSceneNav() const {
    // A display's own stack sits on its object or below it; the root stack is above.
    if (ViewController* active = GetActiveScene())
        if (auto* nav = active->gameObject()->getComponentInChildren<ViewControllerNav>()) return nav;
    return rootNav();
}

// Tries each layer from the front to the back and stops at the first that answers, so one key
// press has one effect.
bool Game::GoBack() {
    if (DemoAdPanel::CloseLatest()) return true; // the advert covers everything
    if (m_NoticePanel && m_NoticePanel->PressBack()) return true;
    // Checked before GetActiveSceneNav, which relies on a root stack with a display on it; the
    // nested stack gets its own switching check below.
    if (!rootNav() || rootNav()->InSwitch() || !rootNav()->GetPeek()) return false;
    ViewControllerNav* nav = GetActiveSceneNav();
    if (!nav || nav->InSwitch()) return false;
    if (nav->CanGoBack()) {
        nav->GoBackToPreDC();
        return true;
    }
    // The cast gives null for a display that does not implement IBackKeyHandler, and the key then
    // passes on to the host.
    if (auto* handler = dynamic_cast<IBackKeyHandler*>(nav->GetPeek()); handler && handler->OnBackKey()) return true;
    if (!m_SDKController) return false;
    // The callback may run after this game is gone, so it holds a handle and looks the game up
    // again instead of keeping a raw pointer.
    const vr::Handle<Game> self(this);
    m_SDKController->OnBackPressed(
        [self] {
            if (Game* game = self.get()) game->Quit();
        },
        [](const std::string& result) { GameDebug::Log("quit cancelled: " + result); });
    // True means the question was put to the host, not that the player agreed to quit.
    return true;
}

void Game::Quit() {
    // Saved before the request, so progress is already stored when the engine begins to stop.
    SaveAll();
    if (vr::Engine* engine = vr::Engine::tryCurrent()) engine->requestQuit();
}

NoticePanel* Game::noticePanel() {
    // One dialog serves all notices, so a later notice calls Init on the same panel again.
    if (m_NoticePanel) return m_NoticePanel.get();
    if (!rootNav()) {
        GameDebug::LogError("Game: a notice was asked for before the displays exist");
        return nullptr;
    }
    // May come back null, which is why the callers test the panel before filling it.
    m_NoticePanel = InstantiateWith<NoticePanel>(kNoticePanelPath, &rootNav()->transform());
    if (m_NoticePanel) GameDebug::LogShowy("New Notice Panel");
    return m_NoticePanel.get();
}

NoticePanel* Game::ShowNoticePanel(const std::string& content) { return ShowNoticePanel(content, {}); }

NoticePanel* Game::ShowNoticePanel(const std::string& content, std::function<void()> onConfirm) {
    GameDebug::LogShowy("content：" + content);
    NoticePanel* panel = noticePanel();
    if (panel)
        panel->Init(
            NoticePanelData(Localization::instance().GetValue("prompt"), content, "OK", "", std::move(onConfirm), {}));
    return panel;
}

NoticePanel* Game::ShowNoticePanelWithTwoBtn(const std::string& content, std::function<void()> onConfirm,
                                             std::function<void()> onCancel) {
    GameDebug::LogShowy("content：" + content);
    NoticePanel* panel = noticePanel();
    if (panel)
        panel->Init(NoticePanelData(Localization::instance().GetValue("prompt"), content, "OK",
                                    Localization::instance().GetValue("cancel"), std::move(onConfirm),
                                    std::move(onCancel)));
    return panel;
}

void Game::ShowMsg(const std::string& msg) {
    GameDebug::LogShowy("msg:" + msg);
    if (NoticePanel* panel = noticePanel()) panel->Init(NoticePanelData(msg, true));
}

void Game::HideMsg() {
    // Reads the member instead of calling noticePanel(), so hiding a message does not create a
    // dialog.
    if (NoticePanel* panel = m_NoticePanel.get()) panel->HideMsg();
}

void Game::ShowTips(const std::string& content) {
    // One tip at a time: text that arrives while a tip is up is dropped, not queued.
    if (m_Tips) return;
    m_Tips = InstantiateWith<ScaleTips>(ResourceManager::scaleTips, &transform());
    if (!m_Tips) return;
    const vr::Handle<ScaleTips> tip = m_Tips;
    const vr::Handle<Game> self(this);
    m_Tips->SetContent(content, [self, tip] {
        Game* game = self.get();
        if (ScaleTips* shown = tip.get()) {
            // The whole instance goes: the tip may sit below its own canvas.
            vr::SceneObject* root = shown->gameObject();
            // Climbs until the parent is the game's own object, which must survive. For a tip
            // inside a canvas under the game, root ends at the canvas and takes the tip with it.
            // If the game is gone, the climb goes to the top.
            while (root->parent() && (!game || root->parent() != game->gameObject()))
                root = root->parent();
            root->destroy();
        }
        // Forgets the tip only if it is still the current one, so that a late callback cannot drop
        // a newer tip. The reset lets ShowTips work again.
        if (game && game->m_Tips == tip) game->m_Tips.reset();
    });
}

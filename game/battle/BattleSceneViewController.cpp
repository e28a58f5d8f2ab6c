/*
 * Runs one level as a display: loading the view builds the scene, then the battle controller, then
 * the HUD on a stack of its own, and hiding it tears them down. The order matters, since
 * InitBattle moves the scene under the controller and CreateUI hands that controller to the HUD. A
 * failed step sets m_BuildFailed instead of stopping the load, so the HUD still opens. When the
 * controller reports a finish, the result display is loaded on the same stack and a win is
 * recorded with the host.
 */
#include "game/battle/BattleSceneViewController.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Battle3DScene.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleData.h"
#include "game/battle/BattleMainUI.h"
#include "game/battle/BattleUIViewController.h"
#include "game/battle/IBattleGameHost.h"
#include "game/battle/PersonalResultPanelData.h"
#include "game/battle/ResultUIViewController.h"
#include "game/nav/ViewControllerLoadAnimation.h"
#include "game/nav/ViewControllerNav.h"
#include "game/res/AudioController.h"
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"
#include "game/util/Localization.h"
#include "game/util/StringFormat.h"

namespace {
// A copy of the template at `path` whose root carries T, under `parent`; null when missing.
template <class T>
T* InstantiateUnder(const char* path, vr::Transform* parent) {
    auto prefab = ResourceManager::LoadPrefab<T>(path);
    vr::SceneObject* made = prefab ? prefab->instantiate(parent) : nullptr;
    return made ? made->getComponentDerived<T>() : nullptr;
}
} // namespace

BattleSceneViewController::BattleSceneViewController(const BattleSceneViewController& other)
    : ViewController(other), m_Data(other.m_Data) {}

void BattleSceneViewController::Init(std::unique_ptr<BattleData> data) { m_Data = std::move(data); }

int BattleSceneViewController::mapId() const { return m_Data ? m_Data->mapId : 0; }

BattleController* BattleSceneViewController::battleController() const { return m_Controller.get(); }

Battle3DScene* BattleSceneViewController::battle3DScene() const { return m_3DScene.get(); }

// ClearAll drops the handle, so the first call after it makes a new stack. Without the animation
// template the stack stays as addComponent made it.
ViewControllerNav* BattleSceneViewController::battleSceneNav() {
    if (m_DisplayControllerNav) return m_DisplayControllerNav.get();
    vr::SceneObject* obj = vr::SceneObject::create(battleSceneNavName, &transform());
    m_DisplayControllerNav = obj->addComponent<ViewControllerNav>();
    if (auto* anim = InstantiateUnder<ViewControllerLoadAnimation>(ResourceManager::mainSceneUIChangeAnimPath, nullptr))
        m_DisplayControllerNav->ReplaceUIChangeAnimation(anim);
    return m_DisplayControllerNav.get();
}

// What an earlier load left behind is cleared before anything new is built, because the same
// display can load its view again.
void BattleSceneViewController::WillLoadView(LoadEnd onEnd) {
    ClearAll();
    PlayMusic(ResourceManager::homeSceneMusic);
    GameDebug::Log("battle WillLoadView!");
    ViewController::WillLoadView(std::move(onEnd));
}

void BattleSceneViewController::DidLoadView() {
    ViewController::DidLoadView();
    const int level = m_Data ? m_Data->level : 0;
    GameDebug::LogShowy(StringFormat::Format("battle scene  level:{0}  mapId:{1}", level, mapId()));
    // Reset on each load, so an earlier failure does not mark this one.
    m_BuildFailed = false;
    CreateBattle();
    if (m_Data) InitBattle(*m_Data);
    else {
        GameDebug::LogError("Battle display opened without battle data");
        m_BuildFailed = true;
    }
    CreateUI();
    if (m_BuildFailed) {
        // Leave the level unstarted but the HUD's level list and settings working.
        GameDebug::LogError(StringFormat::Format("Level {0} (map {1}) could not be built; it is not started", level,
                                                 mapId()));
        if (IBattleGameHost* host = IBattleGameHost::instance()) host->ShowNotice(Localization::instance().GetValue("level_load_failed"));
    }
}

void BattleSceneViewController::CreateBattle() {
    // There are two ways to fail: guarded returns false, or the call runs through but leaves no
    // scene.
    if (!vr::guarded("Create3DScene", [&] { Create3DScene(); }) || !m_3DScene) m_BuildFailed = true;
}

void BattleSceneViewController::Create3DScene() {
    if (Battle3DScene* old = m_3DScene.get()) old->gameObject()->destroy();
    m_3DScene = GenBattle3DScene();
    if (Battle3DScene* scene = m_3DScene.get()) scene->Init(AudioController::instance());
}

// A map without a template of its own is played in scene 1. With mapId 7 and nothing at its path,
// the error names that path and scene 1 is built; mapId() still returns 7, and the fallback alone
// does not set m_BuildFailed.
Battle3DScene* BattleSceneViewController::GenBattle3DScene() {
    const std::string path = Battle3DScene::ScenePrefabPath(mapId());
    if (!vr::AssetDatabase::instance().exists(path, typeid(vr::Template))) {
        GameDebug::LogError(missingSceneError + path);
        return Battle3DScene::Create(1, &transform());
    }
    return Battle3DScene::Create(mapId(), &transform());
}

// This overload replaces and wires up the controller, then calls the two-argument one, where a
// derived class sets up the battle itself. Without a host the player id passed on is 0.
void BattleSceneViewController::InitBattle(const BattleData& data) {
    if (BattleController* old = m_Controller.get()) old->gameObject()->destroy();
    const IBattleGameHost* host = IBattleGameHost::instance();
    const int64_t myPlayerId = host ? host->myPlayerId() : 0;
    m_Controller = NewBattleController();
    BattleController* controller = m_Controller.get();
    if (!controller) {
        GameDebug::LogError("Battle display made no battle controller");
        m_BuildFailed = true;
        return;
    }
    // Under the controller the scene goes away together with it, which Release relies on when it
    // destroys the controller first.
    if (Battle3DScene* scene = m_3DScene.get()) scene->transform().setParent(&controller->transform());
    // The callback holds a handle rather than a bare this, so a finish reported after the display
    // is gone finds null and does nothing.
    const vr::Handle<BattleSceneViewController> self(this);
    controller->onBattleFinish = [self](const BattleResult& result) {
        if (BattleSceneViewController* display = self.get()) display->ShowResult(result);
    };
    if (!vr::guarded("InitBattle", [&] { InitBattle(data, myPlayerId); })) m_BuildFailed = true;
}

void BattleSceneViewController::CreateUI() { OpenUI<BattleUIViewController>(); }

void BattleSceneViewController::OnLoadedViewEnd() {
    // This changes the stack that holds the display, not the display's own battleSceneNav().
    ViewController::OnLoadedViewEnd();
    // Later switches of the game go through black; the old animation goes at frame end.
    if (ViewControllerNav* nav = parentNav())
        if (auto* black = InstantiateUnder<ViewControllerLoadAnimation>(ResourceManager::blackSceneLoadingAnimPath,
                                                                        nullptr))
            nav->ReplaceUIChangeAnimation(black);
}

void BattleSceneViewController::WillHideView() {
    ViewController::WillHideView();
    Release();
    GameDebug::Log("battle OnRelease!");
}

void BattleSceneViewController::ShowResult(const BattleResult& result) { GotoResultScene(result); }

void BattleSceneViewController::GotoResultScene(const BattleResult& result) {
    auto data = std::make_unique<PersonalResultPanelData>();
    data->level = result.level;
    data->mapId = result.mapId;
    data->win = result.win;
    data->coin = result.score;
    data->star = result.star;
    // Loading may give null; a win is still recorded then, and only the handover of the data is
    // skipped.
    ResultUIViewController* display = LoadResultDisplay();
    // Only a win earns coins and stars; a loss leaves the profile as it was.
    if (IBattleGameHost* host = IBattleGameHost::instance(); host && result.win) host->RecordResult(result);
    if (display) display->SetData(std::move(data));
    if (BattleController* controller = m_Controller.get()) controller->setBattleListener(nullptr);
}

ResultUIViewController* BattleSceneViewController::LoadResultDisplay() {
    return battleSceneNav()->LoadDisplay<ResultUIViewController>();
}

void BattleSceneViewController::PlayBattleMusic() { PlayMusic(ResourceManager::battleSceneMusic); }

// The old music stops before the new clip is loaded, so a path that yields no clip leaves silence
// rather than the previous track.
void BattleSceneViewController::PlayMusic(const std::string& path) {
    AudioController* audio = AudioController::instance();
    if (!audio) return;
    audio->StopAllMusic();
    if (auto clip = ResourceManager::LoadAudio(path))
        audio->Play(clip, audio->transform().position(), true, nullptr, true, 0.5f);
}

// The controller handle is reset here because ClearAll does not touch it; ClearAll then removes
// the remaining children, the stack among them.
void BattleSceneViewController::Release() {
    vr::guarded("Release", [&] {
        if (BattleController* controller = m_Controller.get()) controller->gameObject()->destroy();
        m_Controller.reset();
        ClearAll();
    });
}

void BattleSceneViewController::ClearAll() {
    // A child already marked destroyed can still be in the list, so it is passed over.
    for (const auto& child : gameObject()->children())
        if (!child->destroyed()) child->destroy();
    // Dropping the handles at once keeps battle3DScene() and battleSceneNav() from returning
    // objects that were just destroyed.
    m_3DScene.reset();
    m_DisplayControllerNav.reset();
}

/*
 * Puts the battle HUD on screen and carries out its buttons. Init makes the panel from a template
 * on first use, and the panel is given this controller both as its view controller and as its
 * listener. Level changes go through the IBattleGameHost singleton, which is looked up at each use
 * and may be absent. Hiding the display plays the panel's animation, while deleting it destroys
 * the panel object.
 */
#include "game/battle/BattleUIViewController.h"

#include "engine/core/SceneObject.h"
#include "game/battle/BattleMainUI.h"
#include "game/battle/BattleSceneViewController.h"
#include "game/battle/GameSettingViewController.h"
#include "game/battle/IBattleGameHost.h"
#include "game/battle/MapListDisplayController.h"
#include "game/nav/ViewControllerNav.h"
#include "game/res/AudioController.h"
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(BattleUIViewController);

// The strings are registered apart from the C++ names, so renaming a method leaves its registered
// name as it was.
void BattleUIViewController::Describe(vr::TypeBuilder<BattleUIViewController>& t) {
    t.method("OnClickGoBack", &BattleUIViewController::OnClickGoBack)
        .method("OnClickRestart", &BattleUIViewController::OnClickRestart)
        .method("OnClickLevelList", &BattleUIViewController::OnClickLevelList)
        .method("OnClickAdSkipLevel", &BattleUIViewController::OnClickAdSkipLevel)
        .method("OnClickSetting", &BattleUIViewController::OnClickSetting);
}

BattleSceneViewController* BattleUIViewController::battleScene() const {
    vr::SceneObject* parent = gameObject()->parent();
    return parent ? parent->getComponentInParent<BattleSceneViewController, true>() : nullptr;
}

BattleMainUI* BattleUIViewController::Init(BattleController* battleController) {
    // A later call keeps the living panel and only hands it the new controller; after a failed
    // load the handle is still empty, so the next call tries again.
    if (!m_Panel) InitBattleUI();
    BattleMainUI* panel = m_Panel.get();
    if (panel) panel->Init(battleController);
    return panel;
}

BattleMainUI* BattleUIViewController::InitBattleUI() {
    const char* path = HudTemplatePath();
    auto prefab = ResourceManager::LoadPrefab<BattleMainUI>(path);
    if (!prefab) {
        GameDebug::LogError(std::string("Battle HUD template \"") + path + "\" is missing or carries no BattleMainUI");
        return nullptr;
    }
    m_Panel = prefab->instantiate(&transform())->getComponentDerived<BattleMainUI>();
    // Both links are set here, before Init passes the panel its battle controller.
    if (BattleMainUI* panel = m_Panel.get()) {
        panel->SetViewController(this);
        panel->uiListener(this);
    }
    return m_Panel.get();
}

void BattleUIViewController::WillHideView() {
    ViewController::WillHideView();
    if (BattleMainUI* panel = m_Panel.get()) panel->PlayHideAnim();
}

void BattleUIViewController::OnViewDelete() {
    ViewController::OnViewDelete();
    // The panel object may already be gone, hence the check; the handle is emptied either way, so
    // a later Init builds a new panel.
    if (BattleMainUI* panel = m_Panel.get()) panel->gameObject()->destroy();
    m_Panel.reset();
}

void BattleUIViewController::OnClickGoBack() {
    if (IBattleGameHost* host = IBattleGameHost::instance()) host->LoadCurLevelGame();
}

void BattleUIViewController::OnClickRestart() { OnClickGoBack(); }

void BattleUIViewController::OnClickLevelList() {
    GameDebug::Log("OnClickLevelList");
    BattleSceneViewController* scene = battleScene();
    if (!scene) return;
    auto data = std::make_unique<MapListPanelData>();
    // Levels count from 1 and are open up to the profile's level: with maxLevel 3 and profileLevel
    // 2, entries 1 and 2 get true and 3 gets false. Without a host the list still opens, with no
    // entries.
    if (const IBattleGameHost* host = IBattleGameHost::instance())
        for (int level = 1; level <= host->maxLevel(); ++level)
            data->itemDatas.push_back({level, host->profileLevel() >= level, host->GetStar(level)});
    auto* list = scene->battleSceneNav()->LoadDisplay<MapListDisplayController>({}, false);
    if (list) list->SetData(std::move(data));
}

void BattleUIViewController::OnClickAdSkipLevel() {
    IBattleGameHost* host = IBattleGameHost::instance();
    if (!host) return;
    AudioController* audio = AudioController::instance();
    if (audio) audio->PauseMusic();
    // Captures nothing and looks the controller up again, since the advert can outlast this
    // display and the audio controller found above.
    auto resume = [] {
        if (AudioController* a = AudioController::instance()) a->ResumeMusic();
    };
    // Each of the three outcomes resumes the music; only the first goes on to the next level, and
    // the last shows the text it was given.
    host->PlayVideoAd(
        [resume] {
            resume();
            OnWatchAdEnd();
        },
        resume,
        [resume](const std::string& text) {
            resume();
            if (IBattleGameHost* h = IBattleGameHost::instance()) h->ShowNotice(text);
        });
}

void BattleUIViewController::OnClickSetting() {
    // Opens on the nav that holds this display, unlike the level list, which goes on the battle
    // scene's own nav.
    if (ViewControllerNav* nav = parentNav()) nav->LoadDisplay<GameSettingViewController>({}, false);
}

void BattleUIViewController::OnWatchAdEnd() {
    GameDebug::Log("跳到下一关");
    if (IBattleGameHost* host = IBattleGameHost::instance()) {
        // The level has to move on before the load, which works on the current level.
        host->NextLevel();
        host->LoadCurLevelGame();
    }
}

/*
 * Plays the launch panel and, when it ends, opens the current level after a short delay.
 * DidLoadView creates the panel and gives it a callback to OnSplashEnd, which schedules
 * GotoBattle, which asks the Game for the level. WillHideView destroys what the display created.
 */
#include "game/shell/SplashSceneDisplayController.h"

#include "engine/core/SceneObject.h"
#include "game/res/ResourceManager.h"
#include "game/shell/Game.h"
#include "game/shell/InstantiateWith.h"
#include "game/shell/ReviewCtrl.h"
#include "game/shell/SplashPanel.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(SplashSceneDisplayController);

void SplashSceneDisplayController::Describe(vr::TypeBuilder<SplashSceneDisplayController>& t) {
    t.field("fakeLoginLoadingAnim", &SplashSceneDisplayController::fakeLoginLoadingAnim)
        .method("OnSplashEnd", &SplashSceneDisplayController::OnSplashEnd)
        .method("GotoBattle", &SplashSceneDisplayController::GotoBattle);
}

void SplashSceneDisplayController::DidLoadView() {
    ViewController::DidLoadView();
    if (m_Panel) return;
    m_Panel = InstantiateWith<SplashPanel>(launchPanelPath, &transform());
    if (!m_Panel) {
        OnSplashEnd(); // nothing to wait for: go on to the level
        return;
    }
    // The callback holds a handle instead of a bare this, so it does nothing once the display is
    // gone.
    const vr::Handle<SplashSceneDisplayController> self(this);
    m_Panel->Init([self] {
        if (auto* display = self.get()) display->OnSplashEnd();
    });
}

void SplashSceneDisplayController::OnSplashEnd() {
    const std::string_view overlayPath = ResourceManager::fakeLoadingAnimPath; // this game names none
    if (!overlayPath.empty())
        if (auto overlay = ResourceManager::LoadPrefab(overlayPath)) fakeLoginLoadingAnim = overlay->instantiate();
    float delay = gotoDelay;
    // An unfinished request stretches the wait from 0.1 to 3.1; GotoBattle then goes on without
    // testing the flag again.
    if (!ReviewCtrl::requestEnd) {
        GameDebug::LogError("请求配置未结束");
        delay = requestWaitDelay;
    }
    // The name must match the one registered in Describe.
    invoke("GotoBattle", delay);
}

void SplashSceneDisplayController::GotoBattle() {
    Game* game = Game::Instance();
    if (!game) {
        GameDebug::LogError("SplashSceneDisplayController: no game to open a level");
        return;
    }
    game->LoadCurLevelGame(true);
}

void SplashSceneDisplayController::WillHideView() {
    ViewController::WillHideView();
    if (SplashPanel* shown = m_Panel.get()) shown->gameObject()->destroy();
    if (vr::SceneObject* overlay = fakeLoginLoadingAnim.get()) overlay->destroy();
    // Cleared handles let a later DidLoadView create a new panel.
    m_Panel.reset();
    fakeLoginLoadingAnim.reset();
}

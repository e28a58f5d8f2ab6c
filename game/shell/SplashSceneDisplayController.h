#pragma once
#include "engine/core/Handle.h"
#include "game/nav/ViewController.h"
#include "game/shell/SplashPanel.h"

namespace vr {
class SceneObject;
}

// The first display: plays the launch panel, then opens the battle display of the current
// level (or of the level the game was launched with).
class SplashSceneDisplayController : public ViewController {
    VR_COMPONENT(SplashSceneDisplayController, ViewController)
public:
    static constexpr const char* launchPanelPath = "Scene/Launch/LaunchPanel";
    static constexpr float gotoDelay = 0.1f;
    static constexpr float requestWaitDelay = 3.1f;

    static void Describe(vr::TypeBuilder<SplashSceneDisplayController>& t);

    vr::Handle<vr::SceneObject> fakeLoginLoadingAnim;

    SplashPanel* panel() const { return m_Panel.get(); }

    void DidLoadView() override;
    void WillHideView() override;
    void OnSplashEnd();
    void GotoBattle();

private:
    vr::Handle<SplashPanel> m_Panel;
};

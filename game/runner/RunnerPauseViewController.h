#pragma once
#include "engine/core/Handle.h"
#include "game/nav/ViewController.h"

namespace vr {
class SceneObject;
}

// The pause panel over a running level: the level's time stands still while it is open;
// resume, the level list (over this panel) or home.
class RunnerPauseViewController : public ViewController {
    VR_COMPONENT(RunnerPauseViewController, ViewController)
public:
    static constexpr const char* panelPath = "Scene/Battle/UI/PausePanel";

    RunnerPauseViewController() = default;
    RunnerPauseViewController(const RunnerPauseViewController& other) : ViewController(other) {}
    static void Describe(vr::TypeBuilder<RunnerPauseViewController>& t);

    vr::SceneObject* panel() const { return m_Panel.get(); }
    bool paused() const { return m_Paused; }

    void WillLoadView(LoadEnd onEnd) override;
    void WillHideView() override;
    void OnViewDelete() override;

    void OnClickResume();
    void OnClickLevelList();
    void OnClickHome();

protected:
    void onDestroy() override;

private:
    void BuildPanel();
    void Bind(const char* path, const char* labelKey, void (RunnerPauseViewController::*click)());
    void Freeze();
    void Thaw();

    vr::Handle<vr::SceneObject> m_Panel;
    bool m_Paused = false;
    float m_TimeScale = 1;
};

/*
 * Builds the pause panel from a prefab, wires its buttons and stops game time while the view is
 * up. Loading the view freezes time; hiding it, leaving for home or destroying the component thaws
 * it. These exits may follow one another, so m_Paused lets only the first one restore the saved
 * time scale.
 */
#include "game/runner/RunnerPauseViewController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleSceneViewController.h"
#include "game/battle/IBattleGameHost.h"
#include "game/nav/ViewControllerNav.h"
#include "game/res/ResourceManager.h"
#include "game/runner/IMBattleUiViewController.h"
#include "game/util/GameDebug.h"
#include "game/util/Localization.h"

VR_REGISTER_COMPONENT(RunnerPauseViewController);

namespace {
constexpr const char* kTitle = "Panel/Title";
} // namespace

void RunnerPauseViewController::Describe(vr::TypeBuilder<RunnerPauseViewController>& t) {
    t.method("OnClickResume", &RunnerPauseViewController::OnClickResume)
        .method("OnClickLevelList", &RunnerPauseViewController::OnClickLevelList)
        .method("OnClickHome", &RunnerPauseViewController::OnClickHome);
}

void RunnerPauseViewController::WillLoadView(LoadEnd onEnd) {
    // The panel is built once and kept through hide and show; OnViewDelete empties the handle, so
    // a later load builds a new one.
    if (!m_Panel) BuildPanel();
    Freeze();
    ViewController::WillLoadView(std::move(onEnd));
}

void RunnerPauseViewController::BuildPanel() {
    auto prefab = ResourceManager::LoadPrefab(panelPath);
    if (!prefab) {
        GameDebug::LogError(std::string("Pause panel template \"") + panelPath + "\" is missing");
        return;
    }
    m_Panel = prefab->instantiate(&transform());
    if (auto* title = m_Panel->findChild(kTitle))
        if (auto* text = title->getComponent<vr::Text>())
            text->setText(Localization::instance().GetValue("pause_title"));
    Bind("Panel/Resume", "pause_resume", &RunnerPauseViewController::OnClickResume);
    Bind("Panel/Levels", "home_level_list", &RunnerPauseViewController::OnClickLevelList);
    Bind("Panel/Home", "pause_home", &RunnerPauseViewController::OnClickHome);
}

void RunnerPauseViewController::Bind(const char* path, const char* labelKey,
                                     void (RunnerPauseViewController::*click)()) {
    vr::SceneObject* button = m_Panel->findChild(path);
    auto* b = button ? button->getComponent<vr::Button>() : nullptr;
    if (!b) {
        GameDebug::LogError(std::string("Pause panel: no button at \"") + path + "\"");
        return;
    }
    // The button's listener holds a handle and not a bare pointer, so a click arriving after this
    // controller is gone does nothing.
    const vr::Handle<RunnerPauseViewController> self(this);
    b->onClick.addListener([self, click] {
        if (RunnerPauseViewController* display = self.get()) (display->*click)();
    });
    if (vr::SceneObject* label = button->findChild("Label"))
        if (auto* text = label->getComponent<vr::Text>()) text->setText(Localization::instance().GetValue(labelKey));
}

void RunnerPauseViewController::Freeze() {
    // A second freeze would save the 0 set by the first as the scale to return to, and Thaw would
    // then leave time stopped.
    if (m_Paused) return;
    m_Paused = true;
    // Saved instead of assuming 1: a level running at 0.5 when paused goes back to 0.5.
    m_TimeScale = vr::Time::timeScale();
    vr::Time::setTimeScale(0);
}

void RunnerPauseViewController::Thaw() {
    // Without a freeze of its own this must not write m_TimeScale, which could overwrite a scale
    // set elsewhere since.
    if (!m_Paused) return;
    m_Paused = false;
    vr::Time::setTimeScale(m_TimeScale);
}

void RunnerPauseViewController::WillHideView() {
    ViewController::WillHideView();
    Thaw();
}

void RunnerPauseViewController::OnViewDelete() {
    ViewController::OnViewDelete();
    if (vr::SceneObject* p = m_Panel.get()) p->destroy();
    m_Panel.reset();
}

// Destroyed with its level (home, another level): time must not stay stopped.
void RunnerPauseViewController::onDestroy() { Thaw(); }

void RunnerPauseViewController::OnClickResume() {
    // Goes back only while this panel is the nav's current view, so a click that comes when
    // another view has taken its place cannot close that one.
    if (ViewControllerNav* nav = parentNav(); nav && nav->GetPeek() == this) nav->GoBackToPreDC();
}

void RunnerPauseViewController::OnClickLevelList() {
    ViewControllerNav* nav = parentNav();
    if (!nav || nav->GetPeek() != this) return;
    // The HUD's own handler opens the list, so both ways into it share one path.
    if (auto* hud = nav->FindDisplay<IMBattleUiViewController>()) hud->OnClickLevelList();
}

void RunnerPauseViewController::OnClickHome() {
    // Time is restored before the load is asked for, so the load does not begin at scale 0. The
    // later Thaw from hiding or destruction then finds m_Paused false and does nothing.
    Thaw();
    if (IBattleGameHost* host = IBattleGameHost::instance()) host->LoadCurLevelGame();
}

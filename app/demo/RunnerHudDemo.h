#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class RunnerHudDemoDisplay;
class ViewControllerNav;

// The script of the runner HUD demo: opens the demo track in the runner's level display with
// its HUD at home, presses start after `startAfter` seconds (unless the bot did) and weaves
// the player across the track with the keys' steering. The run's report says what the HUD
// showed ("runnerHud") beside the level's own figures.
class RunnerHudDemo : public vr::Component {
    VR_COMPONENT(RunnerHudDemo, vr::Component)
public:
    static constexpr int demoLevel = 6;
    static constexpr int demoMap = 91;
    static constexpr float weavePeriod = 4; // seconds

    static void Describe(vr::TypeBuilder<RunnerHudDemo>& t);

    float startAfter = 2;

protected:
    void start() override;
    void onApplicationQuit() override;

private:
    vr::Routine Play();

    vr::Handle<ViewControllerNav> m_Nav;
    vr::Handle<RunnerHudDemoDisplay> m_Display;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

// The script of the panels demo: at its first frame it opens a two-button notice over the
// dim, a tip, an info bubble, the loading spinner and a circle guide on the start button.
// What was pressed goes into the run's closing report ("panels").
class PanelsDemo : public vr::Component {
    VR_COMPONENT(PanelsDemo, vr::Component)
public:
    static void Describe(vr::TypeBuilder<PanelsDemo>& t);

    vr::Handle<vr::Graphic> guideTarget;
    vr::Handle<vr::Transform> bubbleParent;
    float spinnerSeconds = 30;
    // Shows the level loading screen instead, covering and loading over and over.
    bool loadingScreen = false;

protected:
    void start() override;

private:
    void Count(const char* what);
    void OpenPanels();
    vr::Routine CycleLoadingScreen();
};

/*
 * Shows either a group of common panels at once or one loading screen in a loop; start picks by
 * loadingScreen. Both ways open templates through Open and add to the tallies under "panels"
 * through Count. The callbacks given to the panels may run late, so they reach this component
 * through a handle, and the routine's flag through shared ownership.
 */
#include "app/demo/PanelsDemo.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/nav/CircleGuidanceController.h"
#include "game/nav/NormalSceneLoadingAnim.h"
#include "game/nav/NoticePanel.h"
#include "game/nav/PanelLoading.h"
#include "game/nav/ScaleTips.h"
#include "game/nav/TipsController.h"
#include "game/res/ResourceManager.h"
#include "game/util/Localization.h"

VR_REGISTER_COMPONENT(PanelsDemo);

namespace {
std::string Text(const char* key) { return Localization::instance().GetValue(key); }

// Null means either that the template didn't load or that no T was found in the new instance, so
// callers test the result before use.
template <class T>
T* Open(const char* path, vr::Transform* parent) {
    auto prefab = ResourceManager::LoadPrefab(path);
    vr::SceneObject* o = prefab ? prefab->instantiate(parent) : nullptr;
    return o ? o->getComponentInChildren<T>() : nullptr;
}
} // namespace

void PanelsDemo::Describe(vr::TypeBuilder<PanelsDemo>& t) {
    t.field("guideTarget", &PanelsDemo::guideTarget)
        .field("bubbleParent", &PanelsDemo::bubbleParent)
        .field("spinnerSeconds", &PanelsDemo::spinnerSeconds)
        .field("loadingScreen", &PanelsDemo::loadingScreen);
}

// A key not yet present reads as 0, so the first call writes 1 and the next 2. The "panels" entry
// must already be an object, since value() throws on a null one; start sees to that.
void PanelsDemo::Count(const char* what) {
    auto& report = vr::Engine::current().report()["panels"];
    report[what] = report.value(what, 0) + 1;
}

void PanelsDemo::start() {
    vr::Engine::current().report()["panels"] = nlohmann::json::object();
    if (loadingScreen) startRoutine(CycleLoadingScreen());
    else OpenPanels();
}

// Repeats show, loading, hide and a half-second pause for as long as the screen exists. The flag
// is cleared before each phase, or the previous phase's end would finish the next wait at once.
vr::Routine PanelsDemo::CycleLoadingScreen() {
    vr::Handle<NormalSceneLoadingAnim> screen(Open<NormalSceneLoadingAnim>(ResourceManager::sceneLoadingAnimPath, nullptr));
    // The phase ends may come after this routine is gone: they hold their own flag.
    auto done = std::make_shared<bool>(false);
    auto phaseEnd = [done] { *done = true; };
    // Also true once the screen is gone, so the routine isn't left waiting for a phase end that
    // may not come. That is why the screen is tested again after each wait.
    auto ended = [done, screen] { return *done || !screen; };
    while (screen) {
        *done = false;
        screen->PlayShowAnimation(nullptr, phaseEnd);
        co_await vr::until(ended);
        *done = false;
        if (screen) screen->PlayInLoadingAnimation(phaseEnd);
        co_await vr::until(ended);
        // Counted between the loading and hide phases, so a cycle adds one however its hide ends.
        Count("loads");
        *done = false;
        if (screen) screen->PlayHideAnimation(phaseEnd);
        co_await vr::until(ended);
        co_await vr::seconds(0.5f);
    }
}

void PanelsDemo::OpenPanels() {    vr::Handle<PanelsDemo> self(this);
    // Makes a callback that adds to one tally, and does nothing if this component is gone by then.
    // Only the pointer to the name is kept, so pass a string literal or something that lives as
    // long.
    auto count = [self](const char* what) {
        return [self, what] {
            if (self) self->Count(what);
        };
    };
    if (auto* notice = Open<NoticePanel>("Scene/Common/UI/NoticePanel", &transform())) {
        notice->Init(NoticePanelData(Text("panels_notice_title"), Text("panels_notice_text"), Text("confirm"),
                                     Text("cancel"), count("confirmed"), count("cancelled")));
        Count("notices");
    }
    if (auto* tip = Open<ScaleTips>(ResourceManager::scaleTips, &transform())) tip->SetContent(Text("panels_tip"), {});
    // Without a parent there is no bubble. The controller is added to this object instead of
    // coming from a template.
    if (bubbleParent)
        gameObject()->addComponent<TipsController>()->ShowTipsInfo(Text("panels_bubble"), bubbleParent.get(),
                                                                     {0, -820});
    PanelLoading::Show(spinnerSeconds);
    if (auto* guide = Open<CircleGuidanceController>(ResourceManager::guidePath, &transform()))
        guide->ShowGuide(0.3f, guideTarget.get(), Text("panels_guide"), count("guideClicks"), 0);
}

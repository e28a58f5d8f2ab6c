/*
 * Keeps count of the running phases of a change animation, whatever a subclass draws. The public
 * Play calls go through Run, which raises the phase's count and gives the subclass hook a wrapped
 * callback; that callback lowers the count and then tells the caller.
 */
#include "game/nav/ViewControllerLoadAnimation.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/nav/ViewController.h"

VR_REGISTER_COMPONENT(ViewControllerLoadAnimation);

ViewControllerLoadAnimation::Callback ViewControllerLoadAnimation::PhaseEnd(Phase phase, std::shared_ptr<bool> fired,
                                                                           Callback onEnd) {
    // Raised before the hook starts, so a hook that calls back at once has a count to lower.
    ++m_Running[phase];
    vr::Handle<ViewControllerLoadAnimation> self(this);
    // Copies of this callback and Run share `fired`, so the first to set it ends the phase and
    // later calls do nothing.
    return [self, phase, fired, onEnd = std::move(onEnd)] {
        if (*fired) return;
        *fired = true;
        if (ViewControllerLoadAnimation* anim = self.get()) --anim->m_Running[phase];
        // Last: the callback may destroy this animation.
        if (onEnd) onEnd();
    };
}

ViewController* ViewControllerLoadAnimation::CurViewController() const { return m_CurViewController.get(); }

void ViewControllerLoadAnimation::Run(Phase phase, Callback onEnd, const std::function<void(Callback)>& play) {
    auto fired = std::make_shared<bool>(false);
    Callback end = PhaseEnd(phase, fired, std::move(onEnd));
    // A hook that throws after calling back has already lowered the count; one that throws earlier
    // has it lowered here, and a late callback is then ignored.
    try {
        play(end);
    } catch (...) {
        // The caller hears of the failure and goes on by itself: this call will not end.
        if (!*fired) {
            *fired = true;
            --m_Running[phase];
        }
        throw;
    }
}

void ViewControllerLoadAnimation::PlayShowAnimation(ViewController* controller, Callback onEnd) {
    m_CurViewController = controller;
    // Capturing by reference works because Run calls this before it returns; only `end` may live
    // longer.
    Run(Show, std::move(onEnd), [&](Callback end) { _PlayShowAnim(controller, std::move(end)); });
}

void ViewControllerLoadAnimation::PlayInLoadingAnimation(Callback onEnd) {
    Run(Loading, std::move(onEnd), [&](Callback end) { _PlayInLoadingAnim(std::move(end)); });
}

void ViewControllerLoadAnimation::PlayHideAnimation(Callback onEnd) {
    Run(Hide, std::move(onEnd), [&](Callback end) { _PlayHideAnim(std::move(end)); });
}

vr::CanvasGroup* ViewControllerLoadAnimation::InputBlocker() {
    if (!m_GraphicRaycaster) {
        vr::CanvasGroup* own = gameObject()->getComponent<vr::CanvasGroup>();
        m_GraphicRaycaster = own ? own : gameObject()->addComponent<vr::CanvasGroup>();
    }
    return m_GraphicRaycaster.get();
}

void ViewControllerLoadAnimation::SetBlocking(bool on) {
    InputBlocker()->setBlocksRaycasts(on);
    // One value goes to all of them, so an image or text that was set differently does not get its
    // old setting back.
    for (auto* image : gameObject()->getComponentsInChildren<vr::Image>(true)) image->raycastTarget = on;
    for (auto* text : gameObject()->getComponentsInChildren<vr::Text>(true)) text->raycastTarget = on;
}

#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class CanvasGroup;
}
class ViewController;

// The change animation a navigation stack plays around a switch: cover the screen, a loading
// phase while the new display loads, uncover. Each phase calls back exactly once; phases may
// overlap when switches do, so the flags stay set while any call of that phase runs.
class ViewControllerLoadAnimation : public vr::Component {
    VR_ABSTRACT_COMPONENT(ViewControllerLoadAnimation, vr::Component)
public:
    using Callback = std::function<void()>;

    bool inShowAnim() const { return m_Running[Show] > 0; }
    bool inLoadingAnim() const { return m_Running[Loading] > 0; }
    bool inHideAnim() const { return m_Running[Hide] > 0; }
    ViewController* CurViewController() const;

    void PlayShowAnimation(ViewController* controller, Callback onEnd);
    void PlayInLoadingAnimation(Callback onEnd);
    void PlayHideAnimation(Callback onEnd);

protected:
    // The overlay's input blocker: a canvas group on the animation's object (found or added)
    // whose raycast blocking is switched on while the overlay covers the screen.
    vr::CanvasGroup* InputBlocker();
    // Blocks (or passes) touches over the overlay: the blocker and every image and text.
    void SetBlocking(bool on);

    // Each must call its onEnd exactly once, possibly frames later.
    virtual void _PlayShowAnim(ViewController* dc, Callback onEnd) = 0;
    virtual void _PlayInLoadingAnim(Callback onEnd) = 0;
    virtual void _PlayHideAnim(Callback onEnd) = 0;

private:
    enum Phase { Show, Loading, Hide, PhaseCount };
    // The wrapped callback: counts the phase down (while this animation lives), then calls
    // the caller's onEnd, touching nothing of the animation afterwards.
    Callback PhaseEnd(Phase phase, std::shared_ptr<bool> fired, Callback onEnd);
    void Run(Phase phase, Callback onEnd, const std::function<void(Callback)>& play);

    int m_Running[PhaseCount] = {0, 0, 0};
    vr::Handle<vr::CanvasGroup> m_GraphicRaycaster;
    vr::Handle<ViewController> m_CurViewController;
};

#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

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
    vr::Handle<ViewController> m_CurViewController;
};

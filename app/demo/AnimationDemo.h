#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Animator;
class Image;
class PathMover;
} // namespace vr
class NumShow;
class ZUIAnimTools;

// Drives the animation demo scene: the figure runs its path, the banner fades in and out, the
// bar follows the path, and the run's report carries what happened.
class AnimationDemo : public vr::Component {
    VR_COMPONENT(AnimationDemo, vr::Component)
public:
    static void Describe(vr::TypeBuilder<AnimationDemo>& t);

    vr::Handle<vr::Transform> banner;
    vr::Handle<vr::Image> progressBar;
    vr::Handle<ZUIAnimTools> uiTools;
    vr::Handle<NumShow> stepCounter;

    void OnFootstep();
    void OnPathEnd();

protected:
    void start() override;
    void lateUpdate() override;

private:
    void FadeBanner(float alpha);

    int m_Footsteps = 0;
    int m_PathEnds = 0;
    int m_Fades = 0;
};

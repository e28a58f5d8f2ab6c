#pragma once
#include "engine/core/Handle.h"
#include "game/nav/ViewControllerLoadAnimation.h"

namespace vr {
class Canvas;
}
class ZUIAnimTools;

// The light change animation of a battle display's own stack: it blocks touches during the
// switch and fades its overlay out at the end.
class MainSceneUIChangeAnim : public ViewControllerLoadAnimation {
    VR_COMPONENT(MainSceneUIChangeAnim, ViewControllerLoadAnimation)
public:
    MainSceneUIChangeAnim() = default;
    MainSceneUIChangeAnim(const MainSceneUIChangeAnim& other)
        : ViewControllerLoadAnimation(other), sortingOrder(other.sortingOrder), fadeInTime(other.fadeInTime),
          fadeOutTime(other.fadeOutTime) {}
    static void Describe(vr::TypeBuilder<MainSceneUIChangeAnim>& t);

    int sortingOrder = 100;
    float fadeInTime = 0.4f; // kept for the templates; the cover is immediate
    float fadeOutTime = 0.4f;

protected:
    void awake() override;
    void _PlayShowAnim(ViewController* dc, Callback onAnimEnd) override;
    void _PlayInLoadingAnim(Callback onEnd) override;
    void _PlayHideAnim(Callback onAnimEnd) override;

private:
    ZUIAnimTools* Tools();

    vr::Handle<vr::Canvas> m_canvas;
    vr::Handle<ZUIAnimTools> _zuiAnimTools;
};

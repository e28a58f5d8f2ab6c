/*
 * Covers a stack switch by blocking input at once and fading out when the switch is done. Show and
 * loading report their end synchronously, so the caller's next step runs before these methods
 * return; the hide alone takes time, and it releases the touches when its fade ends.
 */
#include "game/nav/MainSceneUIChangeAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/anim/ZUIAnimTools.h"

VR_REGISTER_COMPONENT(MainSceneUIChangeAnim);

void MainSceneUIChangeAnim::Describe(vr::TypeBuilder<MainSceneUIChangeAnim>& t) {
    t.field("sortingOrder", &MainSceneUIChangeAnim::sortingOrder)
        .field("fadeInTime", &MainSceneUIChangeAnim::fadeInTime)
        .field("fadeOutTime", &MainSceneUIChangeAnim::fadeOutTime);
}

ZUIAnimTools* MainSceneUIChangeAnim::Tools() {
    if (!_zuiAnimTools) {
        // A component already on the object is reused, so its authored settings stay in force; one
        // is added when there is none.
        ZUIAnimTools* own = gameObject()->getComponent<ZUIAnimTools>();
        _zuiAnimTools = own ? own : gameObject()->addComponent<ZUIAnimTools>();
    }
    return _zuiAnimTools.get();
}

void MainSceneUIChangeAnim::awake() {
    m_canvas = gameObject()->getComponent<vr::Canvas>();
    InputBlocker();
    Tools();
}

void MainSceneUIChangeAnim::_PlayShowAnim(ViewController*, Callback onAnimEnd) {
    // Targets too, not only the blocker: the last hide turned them off, and an overlay without
    // targets would let every touch through.
    SetBlocking(true);
    if (onAnimEnd) onAnimEnd();
}

void MainSceneUIChangeAnim::_PlayInLoadingAnim(Callback onEnd) {
    if (onEnd) onEnd();
}

void MainSceneUIChangeAnim::_PlayHideAnim(Callback onAnimEnd) {
    if (m_canvas) m_canvas->sortingOrder = sortingOrder;
    // The fade may outlive this component, so the callback goes through a handle. onAnimEnd runs
    // even when the component is gone, or the switch waiting for it would hang.
    vr::Handle<MainSceneUIChangeAnim> self(this);
    Tools()->UIAlpha(&transform(), 0.f, fadeOutTime, [self, onAnimEnd = std::move(onAnimEnd)] {
        if (MainSceneUIChangeAnim* anim = self.get()) anim->SetBlocking(false);
        if (onAnimEnd) onAnimEnd();
    });
}

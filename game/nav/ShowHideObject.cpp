/*
 * Sets isShowing before the derived class's animation begins, so the flag tells what was last
 * asked, not that the animation has finished.
 */
#include "game/nav/ShowHideObject.h"

VR_REGISTER_COMPONENT(ShowHideObject);

void ShowHideObject::Describe(vr::TypeBuilder<ShowHideObject>& t) {
    t.field("showAnimTime", &ShowHideObject::showAnimTime).field("hideAnimTime", &ShowHideObject::hideAnimTime);
}

void ShowHideObject::Show(Callback onEnd) {
    isShowing = true;
    _Show(std::move(onEnd));
}

void ShowHideObject::Hide(Callback onEnd) {
    isShowing = false;
    _Hide(std::move(onEnd));
}

#include "engine/ui/Button.h"

namespace vr {

void Button::Describe(TypeBuilder<Button>& t) { t.field("onClick", &Button::onClick).method("Press", &Button::press); }

void Button::onPointerClick(PointerEventData& e) {
    if (e.pointerId < kMouseLeft) return; // right and middle mouse buttons do not click
    press();
}

void Button::press() {
    if (isInteractable()) onClick.invoke();
}

VR_REGISTER_COMPONENT(Button);

} // namespace vr

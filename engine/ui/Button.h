#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vr {

// Calls its click listeners and template bindings when clicked while interactable.
class Button : public Selectable, public PointerClickHandler {
    VR_COMPONENT(Button, Selectable)
public:
    static void Describe(TypeBuilder<Button>& t);

    UiEvent<> onClick;

    void onPointerClick(PointerEventData& e) override;
    // Clicks it from code (keyboard, tests); nothing when not interactable.
    void press();
};

} // namespace vr

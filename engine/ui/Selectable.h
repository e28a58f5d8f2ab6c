#pragma once
#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace vr {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    static void Describe(RecordBuilder<ColorBlock>& b);
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
    static void Describe(RecordBuilder<SpriteState>& b);
};

// Base of the controls: an interactable flag and a look per state (normal, highlighted under
// the mouse, pressed, disabled) shown on its target graphic by tint or sprite swap.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerEnterHandler,
                   public PointerExitHandler {
    VR_COMPONENT(Selectable, Component)
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    static void Describe(TypeBuilder<Selectable>& t);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, enabled and on an active object.
    bool isInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g);
    State currentState() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void applyState();

private:
    bool interactable_ = true;
    Handle<Graphic> targetGraphic_;
    std::shared_ptr<Sprite> normalSprite_; // the image's own sprite, restored after a swap
    bool pressed_ = false;
    bool hovered_ = false;
};

} // namespace vr

VR_ENUM_NAMES(vr::Selectable::Transition, "None", "ColorTint", "SpriteSwap");

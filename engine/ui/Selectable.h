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
    float fadeDuration = 0.1f; // seconds of unscaled time from one state's tint to the next; 0: at once
    static void Describe(RecordBuilder<ColorBlock>& b);
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
    static void Describe(RecordBuilder<SpriteState>& b);
};

// Base of the controls: an interactable flag and a look per state (normal, highlighted under
// the mouse, pressed, disabled) shown on its target graphic by tint or sprite swap. Tints
// cross-fade over the colour block's fade duration. Canvas groups above that are not
// interactable disable it.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler, public PointerEnterHandler,
                   public PointerExitHandler {
    VR_COMPONENT(Selectable, Component)
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    static void Describe(TypeBuilder<Selectable>& t);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, enabled, on an active object, and allowed by the canvas groups above.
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
    // Shows the current state at once (a canvas group above changed).
    void refreshState();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Shows the current state: at once, or (tints) fading from the colour shown now.
    void applyState(bool instant = false);

private:
    bool groupsAllowInteraction() const;
    void fadeTintTo(Graphic& g, Color target, bool instant);

    bool interactable_ = true;
    Handle<Graphic> targetGraphic_;
    std::shared_ptr<Sprite> normalSprite_; // the image's own sprite, restored after a swap
    bool pressed_ = false;
    bool hovered_ = false;
    // The tint cross-fade in progress, if any.
    Color fadeFrom_{1, 1, 1, 1};
    Color fadeTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0.f;
    bool fading_ = false;
};

} // namespace vr

VR_ENUM_NAMES(vr::Selectable::Transition, "None", "ColorTint", "SpriteSwap");

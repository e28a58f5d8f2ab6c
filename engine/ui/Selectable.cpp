/*
 * Keeps pressed and hovered flags from pointer events and shows the resulting state on a target
 * graphic, by tint or by sprite. Each change goes through applyState, which derives the state
 * afresh from the flags, the interactable setting and the canvas groups. Tint changes may run as a
 * fade that update advances, while sprites swap at once. The graphic's own sprite has to be
 * recorded before the first swap, since it is what the normal state returns to.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace vr {

void ColorBlock::Describe(RecordBuilder<ColorBlock>& b) {
    b.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("disabledColor", &ColorBlock::disabledColor)
        .field("colorMultiplier", &ColorBlock::colorMultiplier)
        .field("fadeDuration", &ColorBlock::fadeDuration);
}

void SpriteState::Describe(RecordBuilder<SpriteState>& b) {
    b.field("highlightedSprite", &SpriteState::highlightedSprite)
        .field("pressedSprite", &SpriteState::pressedSprite)
        .field("disabledSprite", &SpriteState::disabledSprite);
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable_)
        .field("targetGraphic", &Selectable::targetGraphic_)
        .field("transition", &Selectable::transition)
        .field("colors", &Selectable::colors)
        .field("spriteState", &Selectable::spriteState);
}

void Selectable::awake() {
    if (!targetGraphic_) targetGraphic_ = gameObject()->getComponentDerived<Graphic>();
    // Taken before onEnable applies a state, which could already replace the image's sprite.
    if (auto* image = dynamic_cast<Image*>(targetGraphic_.get())) normalSprite_ = image->sprite();
}

void Selectable::onEnable() { applyState(true); }

void Selectable::onDisable() {
    // A release or exit may not arrive while disabled, so neither flag may survive into the next
    // enable.
    pressed_ = hovered_ = false;
    fading_ = false;
    if (Graphic* g = targetGraphic_.get(); g && transition == Transition::ColorTint) g->setTint({1, 1, 1, 1});
}

void Selectable::refreshState() {
    if (isActiveAndEnabled()) applyState(true);
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // A press doesn't outlive losing interaction, or the control would look pressed when switched
    // on again. Hover is kept, since the pointer may still be there.
    if (!on) pressed_ = false;
    applyState();
}

bool Selectable::isInteractable() const { return interactable_ && isActiveAndEnabled() && groupsAllowInteraction(); }

bool Selectable::groupsAllowInteraction() const { return CanvasGroup::stateOf(*gameObject()).interactable; }

void Selectable::setTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    // Recorded before applyState, which may put another sprite on the image. The state is applied
    // instantly, so the new graphic doesn't fade from an unrelated tint.
    if (auto* image = dynamic_cast<Image*>(g)) normalSprite_ = image->sprite();
    applyState(true);
}

Selectable::State Selectable::currentState() const {
    // The order sets the priority: a control both held and hovered shows Pressed, turns
    // Highlighted on release, and shows Disabled over either.
    if (!interactable_ || !groupsAllowInteraction()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::applyState(bool instant) {
    Graphic* g = targetGraphic_.get();
    if (!g || !gameObject()) return;
    const State s = currentState();
    if (transition == Transition::ColorTint) {
        // Indexed by the state's numeric value, so this order and that of the sprite table below
        // must match the State enum.
        const Color* c[] = {&colors.normalColor, &colors.highlightedColor, &colors.pressedColor, &colors.disabledColor};
        const Color& k = *c[int(s)];
        const float m = colors.colorMultiplier;
        // The multiplier scales alpha as well: with 2, an alpha of 0.5 becomes 1.
        fadeTintTo(*g, {k.r * m, k.g * m, k.b * m, k.a * m}, instant);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(g)) {
            const std::shared_ptr<Sprite>* swap[] = {&normalSprite_, &spriteState.highlightedSprite,
                                                     &spriteState.pressedSprite, &spriteState.disabledSprite};
            // A state without its own sprite falls back to the normal one, which also undoes an
            // earlier swap.
            image->setSprite(*swap[int(s)] ? *swap[int(s)] : normalSprite_);
        }
    }
}

void Selectable::fadeTintTo(Graphic& g, Color target, bool instant) {
    // A fade needs update to carry it, so an inactive control takes the tint directly. Reaching
    // the target already also ends a fade in progress.
    fading_ = !instant && colors.fadeDuration > 0 && isActiveAndEnabled() && g.tint() != target;
    if (!fading_) {
        g.setTint(target);
        return;
    }
    fadeFrom_ = g.tint(); // from what shows now, also halfway through another fade
    fadeTo_ = target;
    fadeElapsed_ = 0.f;
}

void Selectable::update() {
    if (!fading_) return;
    Graphic* g = targetGraphic_.get();
    if (!g) {
        fading_ = false;
        return;
    }
    // Unscaled: buttons answer the same while the game is paused or slowed.
    fadeElapsed_ += Time::unscaledDeltaTime();
    // The duration is read anew each frame, so setting it to 0 during a fade completes the fade on
    // the next update without dividing by zero.
    const float t = colors.fadeDuration > 0 ? std::min(fadeElapsed_ / colors.fadeDuration, 1.f) : 1.f;
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    g->setTint({mix(fadeFrom_.r, fadeTo_.r), mix(fadeFrom_.g, fadeTo_.g), mix(fadeFrom_.b, fadeTo_.b),
                mix(fadeFrom_.a, fadeTo_.a)});
    fading_ = t < 1.f;
}

void Selectable::onPointerDown(PointerEventData& e) {
    if (!isInteractable() || e.pointerId < kMouseLeft) return; // only the primary mouse button
    pressed_ = true;
    applyState();
}

void Selectable::onPointerUp(PointerEventData&) {
    // Cleared without checking for interaction, so a control disabled during the press doesn't
    // stay pressed.
    pressed_ = false;
    applyState();
}

void Selectable::onPointerEnter(PointerEventData&) {
    // Tracked even while not interactable, so the highlight can appear once interaction returns
    // and the state is applied again.
    hovered_ = true;
    applyState();
}

void Selectable::onPointerExit(PointerEventData&) {
    hovered_ = false;
    applyState();
}

VR_REGISTER_COMPONENT(Selectable);

} // namespace vr

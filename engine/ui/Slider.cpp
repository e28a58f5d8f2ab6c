/*
 * Turns a pointer position or an assigned number into a value within the limits, and shows it by
 * moving anchors. A press or drag becomes a 0..1 place along a rect, then a value between the
 * limits, and ends in set, which redraws and may notify. Limit changes pass through set too, while
 * direction and rect changes just redraw.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace vr {

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction_)
        .field("fillRect", &Slider::fillRect_)
        .field("handleRect", &Slider::handleRect_)
        .field("onValueChanged", &Slider::onValueChanged);
}

void Slider::onEnable() {
    Selectable::onEnable();
    // Fields bound in Describe bypass the setters, so the stored value is brought into range here,
    // without an event.
    value_ = clampValue(value_);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // NaN would pass through std::clamp unchanged, so it is replaced first.
    if (!std::isfinite(v)) v = minValue_;
    // The limits may be given in either order; std::clamp needs the lower one first.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    if (v == value_) {
        // The value is the same but the limits may have moved, which changes its normalized place.
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    // Listeners run last, so they see the new value and the updated rects.
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    // Raising the minimum from 0 to 5 with a value of 3 moves the value to 5 and notifies.
    minValue_ = v;
    set(value_, true);
}
void Slider::setMaxValue(float v) {
    maxValue_ = v;
    set(value_, true);
}
void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}
void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

float Slider::normalizedValue() const {
    // A zero range reads as empty instead of dividing by zero.
    if (maxValue_ == minValue_) return 0.f;
    // Also works with swapped limits: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float v) {
    if (!std::isfinite(v)) return;
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.f, 1.f));
}

void Slider::setFillRect(RectTransform* r) {
    fillRect_ = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handleRect_ = r;
    updateVisuals();
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // At n = 0.3 a reversed fill spans 0.7 to 1, otherwise 0 to 0.3; the other axis keeps its
        // anchors.
        lo[a] = reversed() ? 1.f - n : 0.f;
        hi[a] = reversed() ? 1.f : n;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1.f - n : n;
        handle->setAnchors(lo, hi);
    }
}

void Slider::valueFromPointer(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect_.get()) area = f->parentRect();
    if (!area) area = gameObject()->getComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera.get(), local))
        return;
    const UiRect r = area->rect();
    const int a = axis();
    const float extent = a == 0 ? r.width : r.height;
    // A rect with no length along the axis has no place to read, and would divide by zero below.
    if (extent <= 0) return;
    float n = std::clamp((local[a] - (a == 0 ? r.x : r.y)) / extent, 0.f, 1.f);
    setNormalizedValue(reversed() ? 1.f - n : n);
}

void Slider::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (isInteractable() && e.pointerId >= kMouseLeft) valueFromPointer(e);
}

void Slider::onDrag(PointerEventData& e) {
    if (isInteractable() && e.pointerId >= kMouseLeft) valueFromPointer(e);
}

VR_REGISTER_COMPONENT(Slider);

} // namespace vr

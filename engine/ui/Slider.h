/*
 * Declares a control that keeps a number between two limits and mirrors it in the anchors of two
 * optional rects. Value, limit and whole-number changes all go through the private set, which
 * clamps, redraws and, if asked, raises the event. Pointer input reaches the same path by way of
 * the normalized value, and axis and reversed translate the direction for both drawing and input.
 */
#pragma once
#include "engine/core/FieldCodec.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vr {

class RectTransform;

// A value between min and max, shown by a fill rect and a handle; pressing or dragging sets
// the value from the pointer's place along the handle's (else the fill's) parent rect.
class Slider : public Selectable, public DragHandler {
    VR_COMPONENT(Slider, Selectable)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Describe(TypeBuilder<Slider>& t);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    // Clamps on every read, so a value loaded from fields but not yet corrected by onEnable still
    // reads in range.
    float value() const { return clampValue(value_); }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // 0..1 between min and max.
    float normalizedValue() const;
    void setNormalizedValue(float v);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* r);

    // Raised when the stored value really changes, not when the same value is set again.
    UiEvent<float> onValueChanged;

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;

protected:
    void onEnable() override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void valueFromPointer(const PointerEventData& e);
    // The result indexes a Vector2: 0 for x, 1 for y.
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    // May hold an out-of-range number between loading and onEnable; read it through value().
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
};

} // namespace vr

VR_ENUM_NAMES(vr::Slider::Direction, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

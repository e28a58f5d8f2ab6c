#pragma once
#include "engine/core/FieldCodec.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace vr {

// Drags its content inside a viewport. Elastic content springs back past its edges, clamped
// content stops at them; let go, it glides on (inertia) and slows by decelerationRate per
// second.
class ScrollRect : public Component, public InitializePotentialDragHandler, public BeginDragHandler,
                   public DragHandler, public EndDragHandler {
    VR_COMPONENT(ScrollRect, Component)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static void Describe(TypeBuilder<ScrollRect>& t);

    Handle<RectTransform> content;
    Handle<RectTransform> viewport; // this object's rect when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    // 0..1 of the scrollable range (0 = left / bottom).
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 p);
    void stopMovement() { velocity_ = Vector2(0.f); }

    UiEvent<> onValueChanged;

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

protected:
    void lateUpdate() override;

private:
    struct Bounds2 {
        Vector2 min{0.f}, max{0.f};
    };
    RectTransform* viewRect() const;
    Bounds2 viewBounds() const;
    Bounds2 contentBounds() const;
    Vector2 calculateOffset(Vector2 delta) const;
    void setContentPosition(Vector2 p);

    Vector2 velocity_{0.f};
    Vector2 pointerStart_{0.f};
    Vector2 contentStart_{0.f};
    Vector2 previousPosition_{0.f};
    bool dragging_ = false;
};

} // namespace vr

VR_ENUM_NAMES(vr::ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped");

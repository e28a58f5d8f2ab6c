/*
 * Moves a content rect within a view rect by dragging, gliding and springing back. Pointer events
 * fix a start pair and place the content relative to it, while lateUpdate measures the drag speed
 * and, after release, uses it to move the content. Both paths ask calculateOffset how far the
 * content has left its limits, with bounds taken in the view's local space. Moves end in
 * setContentPosition, which holds locked axes still and raises the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace vr {
namespace {

// Past the edge, the content follows less and less (never more than one view size).
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches the view size but never reaches it: 100 units past the edge of a
    // 200-unit view show as about 43.
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target (velocity kept between calls).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime, x = omega * dt;
    // A polynomial approximation of exp(-x) that keeps shrinking as the step grows, so a long
    // frame doesn't make the spring blow up.
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step has passed the target, as in going from 0 towards 10 and landing on 10.4.
    // The value then snaps to the target and the velocity becomes zero.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

} // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject()->getComponent<RectTransform>();
}

ScrollRect::Bounds2 ScrollRect::viewBounds() const {
    RectTransform* v = viewRect();
    if (!v) return {};
    const UiRect r = v->rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds2 ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    // Inverted start values let the first corner set both bounds. Using corners also covers
    // content that is rotated or scaled against the view.
    Bounds2 b{Vector2(1e30f), Vector2(-1e30f)};
    const Transform& vt = v->gameObject()->transform();
    for (const Vector3& w : c->worldCorners()) {
        const Vector3 p = vt.inverseTransformPoint(w);
        b.min = glm::min(b.min, Vector2(p.x, p.y));
        b.max = glm::max(b.max, Vector2(p.x, p.y));
    }
    // Content smaller than the view lines up by its pivot instead of floating freely.
    const Bounds2 view = viewBounds();
    const Vector2 excess = (view.max - view.min) - (b.max - b.min);
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // Widens the bounds to the view size while keeping the pivot's side in place. Content
            // at 0..80 with pivot 0 in a 200-unit view becomes 0..200, and with pivot 1 it becomes
            // -120..80.
            const float centre = (b.min[a] + b.max[a]) * 0.5f - excess[a] * (c->pivot()[a] - 0.5f);
            const float half = (view.max[a] - view.min[a]) * 0.5f;
            b.min[a] = centre - half;
            b.max[a] = centre + half;
        }
    return b;
}

Vector2 ScrollRect::calculateOffset(Vector2 delta) const {
    Vector2 offset(0.f);
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds2 view = viewBounds(), c = contentBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float lo = c.min[a] + delta[a], hi = c.max[a] + delta[a];
        // For a view of 0..100, content at 10..210 gives an offset of -10 and content at -150..50
        // gives 50. The bounds are at least as wide as the view, so at most one side can show a
        // gap.
        const float minOffset = view.min[a] - lo, maxOffset = view.max[a] - hi;
        // The small tolerance keeps rounding errors from counting as a gap and restarting the
        // spring.
        if (minOffset < -0.001f) offset[a] = minOffset;
        else if (maxOffset > 0.001f) offset[a] = maxOffset;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    // Listeners hear only of real changes, not of each frame in which the content rests.
    if (p == now) return;
    c->setAnchoredPosition(p);
    onValueChanged.invoke();
}

// Drops any leftover glide, so it can't blend into the speed measured during the next drag.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(0.f); }

void ScrollRect::onBeginDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    if (!v || !content || !isActiveAndEnabled()) return;
    // From where the finger went down, so the content follows it exactly from the first move.
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(*v, e.pressPosition, e.pressEventCamera.get(),
                                                                  pointerStart_))
        return;
    contentStart_ = content->anchoredPosition();
    // Set only once both start points are known, because onDrag relies on them as a pair.
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    if (!dragging_ || !v || !content) return;
    Vector2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera.get(), local))
        return;
    // Measured from the start of the drag rather than the previous event, so the rubber-band
    // resistance doesn't add up over many moves.
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 offset = calculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds2 view = viewBounds();
        // The position now sits at the edge, and the resisted part of the overshoot is added back.
        // An offset of -100 in a 200-unit view leaves the content about 43 past it.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= rubberDelta(offset[a], view.max[a] - view.min[a]);
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // The speed estimate below divides by the time step.
    if (dt <= 0) return;
    const Vector2 offset = calculateOffset(Vector2(0.f));
    Vector2 position = c->anchoredPosition();
    if (!dragging_ && (offset != Vector2(0.f) || velocity_ != Vector2(0.f))) {
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                // The glide speed feeds the spring, so content crossing an edge slows and turns
                // back without a jump.
                float speed = velocity_[a];
                position[a] = smoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < 1.f ? 0.f : speed;
            } else if (inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of frame
                // rate: at 0.135, a speed of 1000 falls to 135 after one second.
                velocity_[a] *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
                if (std::abs(velocity_[a]) < 1.f) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // Checks the planned step before it is applied, so clamped content never shows beyond its
        // edge.
        if (movementType == MovementType::Clamped) position += calculateOffset(position - c->anchoredPosition());
        setContentPosition(position);
    }
    if (dragging_ && inertia) {
        const Vector2 now = c->anchoredPosition();
        const Vector2 v = (now - previousPosition_) / dt;
        // Smooths the release speed over several frames. From rest, a move of 10 units in 0.02 s
        // measures 500, and a fifth of that, 100, is taken on.
        velocity_ += (v - velocity_) * std::min(1.f, dt * 10.f);
    }
    // Also updated between drags, so the first frame of a drag doesn't count earlier movement as
    // speed.
    previousPosition_ = c->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition() {
    const Bounds2 view = viewBounds(), b = contentBounds();
    Vector2 out(0.f);
    for (int a = 0; a < 2; ++a) {
        const float range = (b.max[a] - b.min[a]) - (view.max[a] - view.min[a]);
        // Content 300 wide in a 100-wide view has a range of 200, and with its left edge 50
        // outside the view the result is 0.25. Content that fits reports 0.
        out[a] = range > 0 ? std::clamp((view.min[a] - b.min[a]) / range, 0.f, 1.f) : 0.f;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Bounds2 view = viewBounds(), b = contentBounds();
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float range = (b.max[a] - b.min[a]) - (view.max[a] - view.min[a]);
        if (range <= 0) continue;
        const float wantMin = view.min[a] - std::clamp(p[a], 0.f, 1.f) * range;
        // Shifts by the difference between wanted and present edge, so neither anchors nor pivot
        // enter the calculation.
        position[a] += wantMin - b.min[a];
    }
    setContentPosition(position);
    velocity_ = Vector2(0.f);
}

VR_REGISTER_COMPONENT(ScrollRect);

} // namespace vr

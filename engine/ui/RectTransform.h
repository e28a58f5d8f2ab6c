#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vr {

// An axis-aligned rectangle: lower-left corner and size.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    UiRect intersect(const UiRect& o) const;
    bool operator==(const UiRect&) const = default;
};

// The 2D layout of a UI object inside its parent's rectangle. The rect drives the object's
// Transform: each layout writes the local position (anchor reference point plus anchored
// position, z = depth). Rotation and scale are the Transform's own. A direct write to the
// Transform's local position (a tween, a re-parent keeping the world pose) is read back into
// the anchored position, so both views stay one pose. UI units are canvas units, y up.
class RectTransform : public Component {
    VR_COMPONENT(RectTransform, Component)
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    static void Describe(TypeBuilder<RectTransform>& t);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    float depth() const;
    Vector3 anchoredPosition3D() const;
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setAnchoredPosition3D(Vector3 v);
    // Stretched anchors: the rect sits `min` in from the parent's lower-left and `max` from its
    // upper-right (offsetMax is negative inwards, as authored).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Keeps the anchors, changes sizeDelta so the rect gets this size on the axis.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rect `inset` from it with `size` (layout groups).
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Size of the rect in its own units, and the rect in local space (pivot at the origin).
    Vector2 size() const;
    UiRect rect() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> worldCorners() const;
    // The parent's RectTransform, if it has one.
    RectTransform* parentRect() const;

    // Writes the Transform's local position from the rect (cheap when nothing moved).
    void applyLayout();
    // The same for every RectTransform above this one, top down, then this one.
    void applyLayoutChain();

protected:
    void awake() override;

private:
    void pullFromTransform() const;
    Vector2 referencePoint() const;

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.f};
    mutable Vector2 anchoredPosition_{0.f};
    mutable float depth_ = 0;
    // What the last layout wrote into the Transform; a difference means someone moved it.
    mutable Vector3 written_{0.f};
    mutable bool hasWritten_ = false;
};

} // namespace vr

/*
 * Turns anchors, pivot, size delta and anchored position into a local position on the object's
 * Transform, and reads outside moves of that Transform back. Sizes come recursively from the
 * parent rects, while positions are measured from a reference point in the parent. The setters
 * share one order: pull any outside move, change the fields, then apply the layout. The last
 * written position, kept beside the fields, tells an outside move from the layout's own write.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiComponents.h"

namespace vr {

UiRect UiRect::intersect(const UiRect& o) const {
    // Rects that don't meet give a zero size, not a negative one: spans 0..10 and 20..30 yield x =
    // 20, width 0.
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("depth", &RectTransform::depth_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::awake() { applyLayout(); }

// Looks only one level up, so a plain object in between ends the chain and the rect below it
// counts as top-level.
RectTransform* RectTransform::parentRect() const {
    SceneObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? UiComponents::exact<RectTransform>(*p) : nullptr;
}

Vector2 RectTransform::size() const {
    const RectTransform* p = parentRect();
    const Vector2 parentSize = p ? p->size() : Vector2(0.f);
    // With anchors 0 to 1, a parent 200 wide and a size delta of -20, the width is 180. Without a
    // parent rect the size delta is the whole size.
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

UiRect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::referencePoint() const {
    const RectTransform* p = parentRect();
    if (!p) return Vector2(0.f);
    const Vector2 ps = p->size();
    // The anchor point matching this pivot, measured from the parent's pivot. In a 200x100 parent
    // with a centred pivot, both anchors at (1, 1) give (100, 50), its upper-right corner.
    return -p->pivot_ * ps + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::pullFromTransform() const {
    if (!gameObject()) return;
    const Vector3 lp = gameObject()->transform().localPosition();
    // An unmoved Transform must not be read back. After a parent resize the reference point has
    // shifted, and pulling would bend the anchored position to keep the old place instead of
    // following the anchors.
    if (hasWritten_ && lp == written_) return;
    if (!hasWritten_ && parentRect()) return; // first layout: the authored rect wins
    const Vector2 ref = referencePoint();
    anchoredPosition_ = Vector2(lp.x, lp.y) - ref;
    depth_ = lp.z;
    written_ = lp;
    hasWritten_ = true;
}

void RectTransform::applyLayout() {
    if (!gameObject()) return;
    // Must come before the write below, which would otherwise overwrite a position set directly on
    // the Transform.
    pullFromTransform();
    // A top-level rect is placed by its canvas or its own Transform.
    if (!parentRect()) return;
    const Vector2 p = referencePoint() + anchoredPosition_;
    const Vector3 target(p.x, p.y, depth_);
    Transform& t = gameObject()->transform();
    if (t.localPosition() != target) t.setLocalPosition(target);
    // Recorded even when the write was skipped, so the next pull sees no outside move.
    written_ = target;
    hasWritten_ = true;
}

void RectTransform::applyLayoutChain() {
    // Deep UI trees are a handful of levels; a small stack array avoids allocation.
    RectTransform* chain[64];
    int n = 0;
    for (RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
    while (n > 0) chain[--n]->applyLayout();
}

Vector2 RectTransform::anchoredPosition() const {
    pullFromTransform();
    return anchoredPosition_;
}

float RectTransform::depth() const {
    pullFromTransform();
    return depth_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    pullFromTransform();
    return {anchoredPosition_.x, anchoredPosition_.y, depth_};
}

void RectTransform::setAnchorMin(Vector2 v) { setAnchors(v, anchorMax_); }
void RectTransform::setAnchorMax(Vector2 v) { setAnchors(anchorMin_, v); }

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    // Pulling first matters here: an outside move has to be measured against the old anchors, not
    // the new ones.
    pullFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    applyLayout();
}

void RectTransform::setPivot(Vector2 v) {
    pullFromTransform();
    pivot_ = v;
    applyLayout();
}

void RectTransform::setSizeDelta(Vector2 v) {
    pullFromTransform();
    sizeDelta_ = v;
    applyLayout();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    pullFromTransform();
    anchoredPosition_ = v;
    applyLayout();
}

void RectTransform::setAnchoredPosition3D(Vector3 v) {
    pullFromTransform();
    anchoredPosition_ = {v.x, v.y};
    depth_ = v.z;
    applyLayout();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.f) - pivot_); }

void RectTransform::setOffsetMin(Vector2 v) {
    // The opposite corner is read first and stays fixed. With size 100, a centred pivot and
    // position 0, setting the minimum to -30 gives size 80 and position 10, so the maximum remains
    // 50.
    const Vector2 max = offsetMax();
    pullFromTransform();
    sizeDelta_ = max - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
    applyLayout();
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    pullFromTransform();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + sizeDelta_ * pivot_;
    applyLayout();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float s) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* p = parentRect();
    const float parentSize = p ? p->size()[i] : 0.f;
    Vector2 d = sizeDelta_;
    // Takes off what the anchors already span: for size 150 with anchors 0 to 1 in a 200-wide
    // parent, the delta is -50.
    d[i] = s - parentSize * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(d);
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
    const int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    pullFromTransform();
    anchorMin_[i] = anchorMax_[i] = fromEnd ? 1.f : 0.f;
    sizeDelta_[i] = s;
    // The anchored position locates the pivot, hence the pivot share of the size. Inset 10 and
    // size 50 from the right with a centred pivot give -35, so the rect ends 10 short of the edge.
    anchoredPosition_[i] = fromEnd ? -inset - s * (1.f - pivot_[i]) : inset + s * pivot_[i];
    applyLayout();
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    // The matrix below includes the ancestors' Transforms, so their layouts have to be written
    // too.
    const_cast<RectTransform*>(this)->applyLayoutChain();
    const UiRect r = rect();
    const Matrix4& m = gameObject()->transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.f, 1.f)); };
    return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

VR_REGISTER_COMPONENT(RectTransform);

} // namespace vr

/*
 * Shared base for layout groups: it selects the children that take part, turns the alignment into
 * fractions and writes positions through place(). The child list is built afresh on each call, so
 * it holds no stale pointers between passes.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace vr {

void RectOffset::Describe(RecordBuilder<RectOffset>& b) {
    b.field("left", &RectOffset::left).field("right", &RectOffset::right).field("top", &RectOffset::top).field(
        "bottom", &RectOffset::bottom);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.field("padding", &LayoutGroup::padding).field("childAlignment", &LayoutGroup::childAlignment);
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& c : gameObject()->children()) {
        if (c->destroyed() || !c->activeSelf()) continue;
        RectTransform* r = c->getComponent<RectTransform>();
        if (!r) continue;
        // A disabled LayoutElement does not exclude its object, even with ignoreLayout set.
        if (auto* e = c->getComponent<LayoutElement>(); e && e->isActiveAndEnabled() && e->ignoreLayout) continue;
        out.push_back(r);
    }
    return out;
}

RectTransform* LayoutGroup::rectTransform() const {
    if (auto* r = gameObject()->getComponent<RectTransform>()) return r;
    return gameObject()->addComponent<RectTransform>();
}

float LayoutGroup::alignmentOn(int axis) const {
    // Relies on TextAnchor running in rows of three from the upper left: value 5 gives 5 % 3 = 2,
    // so 1 (right), and 5 / 3 = 1, so 0.5 (middle).
    const int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

void LayoutGroup::place(RectTransform& child, int axis, float inset, float size) {
    child.setInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, inset, size);
}

} // namespace vr

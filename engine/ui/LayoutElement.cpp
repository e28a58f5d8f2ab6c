/*
 * Binds the public override fields of LayoutElement to names and registers the component;
 * LayoutUtility::sizes() reads the sizes, and LayoutGroup::layoutChildren() reads ignoreLayout.
 */
#include "engine/ui/LayoutElement.h"

namespace vr {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
    t.field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("minWidth", &LayoutElement::minWidth)
        .field("minHeight", &LayoutElement::minHeight)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight)
        .field("flexibleWidth", &LayoutElement::flexibleWidth)
        .field("flexibleHeight", &LayoutElement::flexibleHeight);
}

VR_REGISTER_COMPONENT(LayoutElement);

} // namespace vr

/*
 * Shows a signed number on a text label and slides it from one position to another. Show sets the
 * wording and colour first, then hands the move to a ZUIAnimTools component, which is found or
 * added on first use and kept for later calls.
 */
#include "game/anim/AddNumAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/anim/ZUIAnimTools.h"

VR_REGISTER_COMPONENT(AddNumAnim);

void AddNumAnim::Describe(vr::TypeBuilder<AddNumAnim>& t) {
    t.field("numText", &AddNumAnim::numText)
        .field("addColor", &AddNumAnim::addColor)
        .field("minusColor", &AddNumAnim::minusColor)
        .field("beginPos", &AddNumAnim::beginPos)
        .field("endPos", &AddNumAnim::endPos)
        .field("animTime", &AddNumAnim::animTime)
        .field("animCurve", &AddNumAnim::animCurve);
}

void AddNumAnim::awake() {
    if (!numText) numText = gameObject()->getComponentDerived<vr::Text>();
}

void AddNumAnim::Show(int num) {
    if (!numText) return;
    numText->setText(num < 0 ? std::to_string(num) : "+" + std::to_string(num));
    numText->setColor(num < 0 ? minusColor : addColor);
    auto* rect = numText->gameObject()->getComponent<vr::RectTransform>();
    if (!rect) return;
    // RectMove receives only the end point, so the start has to be set on the rect beforehand.
    rect->setAnchoredPosition(beginPos);
    if (!m_Tools) m_Tools = gameObject()->getComponent<ZUIAnimTools>();
    if (!m_Tools) m_Tools = gameObject()->addComponent<ZUIAnimTools>();
    m_Tools->InitCurve(animCurve);
    m_Tools->RectMove(rect, endPos, animTime);
}

/*
 * Gives a tab its on or off look from a single bool. The look is set from the fields and not from
 * the previous state, so Refresh can apply the current state again at any time. A missing
 * background, title or rect transform skips just its own part.
 */
#include "game/anim/ToggleItemTab.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

VR_REGISTER_COMPONENT(ToggleItemTab);

void ToggleItemTab::Describe(vr::TypeBuilder<ToggleItemTab>& t) {
    t.field("OnSprite", &ToggleItemTab::OnSprite)
        .field("OffSprite", &ToggleItemTab::OffSprite)
        .field("OnTxtColor", &ToggleItemTab::OnTxtColor)
        .field("OffTxtColor", &ToggleItemTab::OffTxtColor)
        .field("OnTxtContent", &ToggleItemTab::OnTxtContent)
        .field("OffTxtContent", &ToggleItemTab::OffTxtContent)
        .field("OnImgColor", &ToggleItemTab::OnImgColor)
        .field("OffImgColor", &ToggleItemTab::OffImgColor)
        .field("onPos", &ToggleItemTab::onPos)
        .field("offPos", &ToggleItemTab::offPos)
        .field("onSize", &ToggleItemTab::onSize)
        .field("offSize", &ToggleItemTab::offSize)
        .field("DisActiveBGAtOff", &ToggleItemTab::DisActiveBGAtOff)
        .field("BG", &ToggleItemTab::BG)
        .field("SetToFrontWhenIsOn", &ToggleItemTab::SetToFrontWhenIsOn);
}

void ToggleItemTab::OnToggleValueChange(bool on) {
    if (BG) {
        BG->setSprite(on ? OnSprite : OffSprite);
        BG->setColor(on ? OnImgColor : OffImgColor);
        if (DisActiveBGAtOff) BG->gameObject()->setActive(on);
    }
    if (titleText) {
        titleText->setColor(on ? OnTxtColor : OffTxtColor);
        const std::string& content = on ? OnTxtContent : OffTxtContent;
        // An empty string leaves the title's present text in place.
        if (!content.empty()) titleText->setText(content);
    }
    // Turning off does not move the tab back in the sibling order.
    if (on && SetToFrontWhenIsOn) transform().setAsLastSibling();
    auto* rect = gameObject()->getComponent<vr::RectTransform>();
    if (!rect) return;
    // Equal positions mean the two looks share one, so the rect keeps where it was placed.
    if (onPos != offPos) rect->setAnchoredPosition(on ? onPos : offPos);
    // A zero onSize counts as not set and leaves the size alone in both states.
    if (onSize != offSize && onSize != vr::Vector2(0.f)) rect->setSizeDelta(on ? onSize : offSize);
}

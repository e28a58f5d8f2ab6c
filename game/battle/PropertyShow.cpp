/*
 * Displays a value against its maximum as text and as a fill, and spawns a short-lived label for
 * each change. SetValue drives everything: it stores the new pair first, because the maximum text,
 * the fill share and the sprite choice all read the stored members.
 */
#include "game/battle/PropertyShow.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/anim/DelayDestroy.h"
#include "game/battle/AddNumFX.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(PropertyShow);

// Only the configured fields are copied. The value state keeps its defaults, so the first SetValue
// on a copy counts as a first value and spawns no label.
PropertyShow::PropertyShow(const PropertyShow& other)
    : vr::Component(other),
      numText(other.numText),
      maxText(other.maxText),
      fillImage(other.fillImage),
      greenSprite(other.greenSprite),
      yellowSprite(other.yellowSprite),
      redSprite(other.redSprite),
      m_GreenPercent(other.m_GreenPercent),
      m_YellowPercent(other.m_YellowPercent),
      addNumFXPref(other.addNumFXPref) {}

void PropertyShow::Describe(vr::TypeBuilder<PropertyShow>& t) {
    t.field("numText", &PropertyShow::numText)
        .field("maxText", &PropertyShow::maxText)
        .field("fillImage", &PropertyShow::fillImage)
        .field("greenSprite", &PropertyShow::greenSprite)
        .field("yellowSprite", &PropertyShow::yellowSprite)
        .field("redSprite", &PropertyShow::redSprite)
        .field("m_GreenPercent", &PropertyShow::m_GreenPercent)
        .field("m_YellowPercent", &PropertyShow::m_YellowPercent)
        .field("addNumFXPref", &PropertyShow::addNumFXPref);
}

float PropertyShow::Percent() const { return m_Max > 0 ? std::clamp(float(m_Value) / float(m_Max), 0.f, 1.f) : 0.f; }

const std::shared_ptr<vr::Sprite>& PropertyShow::FillSprite() const {
    // With the default shares, 45 of 100 gives 0.45, which is below 0.6 but not below 0.3, so the
    // fill is yellow.
    const float p = Percent();
    return p >= m_GreenPercent ? greenSprite : (p >= m_YellowPercent ? yellowSprite : redSprite);
}

void PropertyShow::SetValue(int value, int maxValue) {
    // Taken before m_Value is overwritten; going from 80 to 65 gives -15 for the label.
    const int change = value - m_Value;
    const bool changed = m_HasValue && change != 0;
    m_Value = value;
    m_Max = maxValue;
    m_HasValue = true;
    if (vr::Text* text = numText.get()) text->setText(std::to_string(value));
    ShowMax();
    if (vr::Image* fill = fillImage.get()) {
        fill->setFillAmount(Percent());
        // A sprite that is not set leaves the image's present one in place.
        if (const auto& sprite = FillSprite()) fill->setSprite(sprite);
    }
    if (!changed || !addNumFXPref) return;
    vr::SceneObject* fx = addNumFXPref->gameObject()->instantiate(addNumFXPref->transform().parent());
    fx->addComponent<DelayDestroy>()->lifeTime = fxLifeTime;
    // The label is told to show for its 2 second life less two fade times.
    fx->getComponent<AddNumFX>()->Show(change, fxLifeTime - 2 * AddNumFX::fadeTime);
}

void PropertyShow::ShowMax() {
    if (vr::Text* text = maxText.get()) text->setText(StringFormat::Format(" / {0}", m_Max));
}

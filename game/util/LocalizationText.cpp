/*
 * Puts the localized text of its key into a label on each enable, keeping the label handle once it
 * has been found on the same object.
 */
#include "game/util/LocalizationText.h"

#include "engine/core/SceneObject.h"
#include "game/util/Localization.h"

void LocalizationText::Describe(vr::TypeBuilder<LocalizationText>& t) {
    t.field("key", &LocalizationText::key).field("m_Text", &LocalizationText::m_Text);
}

vr::Text* LocalizationText::langText() {
    if (!m_Text) m_Text = gameObject()->getComponent<vr::Text>();
    return m_Text.get();
}

void LocalizationText::onEnable() {
    // Leaving here spares a component without a key the error line of a failed lookup.
    if (key.empty()) return;
    bool found = false;
    const std::string value = Localization::instance().GetValue(key, found);
    if (!found) return;
    if (vr::Text* label = langText()) label->setText(value);
}

VR_REGISTER_COMPONENT(LocalizationText);

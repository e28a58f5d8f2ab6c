/*
 * At start, builds a resource path from the current language's name and, if a font is stored
 * there, loads it and hands it to the label.
 */
#include "game/util/TextFont.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"
#include "game/util/Localization.h"

void TextFont::Describe(vr::TypeBuilder<TextFont>& t) { t.field("m_Text", &TextFont::m_Text); }

// Fills an empty m_Text from this object's components and keeps the result; it may still be null,
// so start() checks it.
vr::Text* TextFont::text() {
    if (!m_Text) m_Text = gameObject()->getComponent<vr::Text>();
    return m_Text.get();
}

void TextFont::start() {
    const std::string path = std::string("Font/") + ToString(Localization::language());
    auto& assets = vr::AssetDatabase::instance();
    // Looked up first, so a language without its own font logs nothing.
    if (!assets.exists(path, typeid(vr::Font))) return;
    if (auto font = assets.load<vr::Font>(path))
        if (vr::Text* label = text()) label->setFont(std::move(font));
}

VR_REGISTER_COMPONENT(TextFont);

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// Gives its label the font of the current language ("Font/CN", "Font/EN", "Font/TC") when
// there is one; otherwise the label keeps its font.
class TextFont : public vr::Component {
    VR_COMPONENT(TextFont, vr::Component)
public:
    static void Describe(vr::TypeBuilder<TextFont>& t);

    // The label; the one on this object when unset.
    vr::Text* text();

    vr::Handle<vr::Text> m_Text;

protected:
    void start() override;
};

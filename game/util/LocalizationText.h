#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// Fills its label with the text of `key` in the current language whenever it is shown; an
// unknown key leaves the authored text (and logs the miss).
class LocalizationText : public vr::Component {
    VR_COMPONENT(LocalizationText, vr::Component)
public:
    static void Describe(vr::TypeBuilder<LocalizationText>& t);

    // The label; the one on this object when unset.
    vr::Text* langText();

    std::string key;
    vr::Handle<vr::Text> m_Text;

protected:
    void onEnable() override;
};

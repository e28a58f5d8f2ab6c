#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Text;
}

struct UserNameData {
    std::string userName;
};

// A player's name on a label, long names cut to eight characters and "...". The row around
// it re-measures the new text.
class UserNameView : public vr::Component {
    VR_COMPONENT(UserNameView, vr::Component)
public:
    static void Describe(vr::TypeBuilder<UserNameView>& t) { t.field("nickText", &UserNameView::nickText); }

    vr::Handle<vr::Text> nickText;
    UserNameData userNameData;

    void Init(const std::string& userName);

protected:
    void onEnable() override;

private:
    vr::Routine Relayout();
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Image;
}

// An image showing a role's icon.
class CharacterIcon : public vr::Component {
    VR_COMPONENT(CharacterIcon, vr::Component)
public:
    CharacterIcon() = default;
    CharacterIcon(const CharacterIcon& other) : vr::Component(other), icon(other.icon) {}
    static void Describe(vr::TypeBuilder<CharacterIcon>& t);

    // This object's image when unset.
    vr::Handle<vr::Image> icon;

    void SetIcon(int roleId);
};

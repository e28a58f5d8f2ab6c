#pragma once
#include "game/role/RoleAppearenceBase.h"

// The look of the demo roles: the model they are built with, no skins to choose from.
class BattleDemoLook : public RoleAppearenceBase {
    VR_COMPONENT(BattleDemoLook, RoleAppearenceBase)
public:
    vr::SceneObject* Model() const override;
};

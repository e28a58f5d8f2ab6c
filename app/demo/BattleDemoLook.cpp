/*
 * Uses the first child that isn't destroyed as the model, or null if none is left.
 */
#include "app/demo/BattleDemoLook.h"

#include "engine/core/SceneObject.h"

VR_REGISTER_COMPONENT(BattleDemoLook);

vr::SceneObject* BattleDemoLook::Model() const {
    for (const auto& child : gameObject()->children())
        if (!child->destroyed()) return child.get();
    return nullptr;
}

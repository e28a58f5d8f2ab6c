/*
 * Finds the entity's collider by a new search at each call, keeping no handle.
 */
#include "game/battle/ColliderEntity.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

VR_REGISTER_COMPONENT(ColliderEntity);

vr::Collider* ColliderEntity::Collider() { return gameObject()->getComponentInChildren<vr::Collider, true>(); }

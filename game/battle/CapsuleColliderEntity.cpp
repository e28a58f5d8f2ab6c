/*
 * Gives an entity a capsule collider, either found and kept or added and sized by InitCol.
 */
#include "game/battle/CapsuleColliderEntity.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"

VR_REGISTER_COMPONENT(CapsuleColliderEntity);

vr::CapsuleCollider* CapsuleColliderEntity::capsuleCollider() {
    if (!m_CapsuleCollider) m_CapsuleCollider = gameObject()->getComponentInChildren<vr::CapsuleCollider>();
    return m_CapsuleCollider.get();
}

vr::Collider* CapsuleColliderEntity::Collider() { return capsuleCollider(); }

void CapsuleColliderEntity::start() {
    // Looks only on the entity's own object; a capsule further down is picked up by the first
    // capsuleCollider call instead.
    if (!m_CapsuleCollider) m_CapsuleCollider = gameObject()->getComponent<vr::CapsuleCollider>();
}

void CapsuleColliderEntity::InitCol(float radius, float height) {
    // Only the entity's own capsule: one below it may be a ragdoll bone's.
    auto* capsule = gameObject()->getComponent<vr::CapsuleCollider>();
    if (!capsule) capsule = gameObject()->addComponent<vr::CapsuleCollider>();
    capsule->setRadius(radius);
    capsule->setHeight(height);
    // Half the height up, so the capsule's lower end is at the origin: height 2 gives centre 1.
    capsule->setCenter({0, height / 2, 0});
    capsule->setIsTrigger(isTrigger());
    // Replaces a capsule kept earlier, which may have been one below the entity.
    m_CapsuleCollider = capsule;
}

#include "game/runner/BlockEntity.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

VR_REGISTER_COMPONENT(BlockEntity);

void BlockEntity::Describe(vr::TypeBuilder<BlockEntity>& t) {
    t.field("weight", &BlockEntity::weight)
        .field("scaleAnim", &BlockEntity::scaleAnim)
        .field("hitPower", &BlockEntity::hitPower)
        .field("randDir", &BlockEntity::randDir)
        .field("movable", &BlockEntity::movable);
}

void BlockEntity::GetHit(PlayerEntity* /*player*/) {
    if (m_Destroyed) return;
    m_Destroyed = true;
    for (vr::Collider* col : gameObject()->getComponentsInChildren<vr::Collider, true>())
        col->setEnabled(false);
}

/*
 * Gives an entity a box collider on its own object, found once and kept, or added and sized by
 * InitCol.
 */
#include "game/battle/BoxColliderEntity.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

VR_REGISTER_COMPONENT(BoxColliderEntity);

vr::BoxCollider* BoxColliderEntity::boxCollider() {
    if (!alive()) return nullptr;
    if (!m_BoxCollider) m_BoxCollider = gameObject()->getComponent<vr::BoxCollider>();
    return m_BoxCollider.get();
}

vr::Collider* BoxColliderEntity::Collider() { return boxCollider(); }

void BoxColliderEntity::start() {
    if (!m_BoxCollider) m_BoxCollider = gameObject()->getComponent<vr::BoxCollider>();
}

void BoxColliderEntity::InitCol(vr::Vector3 size) {
    vr::BoxCollider* box = boxCollider();
    if (!box) box = gameObject()->addComponent<vr::BoxCollider>();
    box->setSize(size);
    // Raising the centre by half the height puts the base at the origin: size.y 2 gives centre 1,
    // spanning 0 to 2.
    box->setCenter({0, size.y / 2, 0});
    box->setIsTrigger(isTrigger());
    m_BoxCollider = box;
}

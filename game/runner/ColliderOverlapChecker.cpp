/*
 * Trigger events maintain a list of handles: entering adds a collider once if its layer passes the
 * mask, leaving removes it. Reading the list first purges handles that have gone empty.
 */
#include "game/runner/ColliderOverlapChecker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

VR_REGISTER_COMPONENT(ColliderOverlapChecker);

void ColliderOverlapChecker::Describe(vr::TypeBuilder<ColliderOverlapChecker>& t) {
    t.field("checkLayer", &ColliderOverlapChecker::checkLayer);
}

// Trigger contacts need a body on one side; a kinematic one keeps the object where it is.
void ColliderOverlapChecker::awake() {
    if (!gameObject()->getComponent<vr::Rigidbody>()) gameObject()->addComponent<vr::Rigidbody>()->setIsKinematic(true);
}

void ColliderOverlapChecker::onTriggerEnter(vr::Collider& other) {
    // checkLayer is a bit mask: layer 3 passes when bit value 8 is set, and the default 0 records
    // nothing.
    if (!(checkLayer & (1u << other.gameObject()->layer()))) return;
    vr::Handle<vr::Collider> h(&other);
    if (std::find(m_OverlapColliders.begin(), m_OverlapColliders.end(), h) == m_OverlapColliders.end())
        m_OverlapColliders.push_back(h);
}

void ColliderOverlapChecker::onTriggerExit(vr::Collider& other) {
    // No layer test here, so a collider whose layer changed while inside is still removed.
    std::erase(m_OverlapColliders, vr::Handle<vr::Collider>(&other));
}

const std::vector<vr::Handle<vr::Collider>>& ColliderOverlapChecker::overlapColliders() {
    std::erase_if(m_OverlapColliders, [](const vr::Handle<vr::Collider>& c) { return !c.get(); });
    return m_OverlapColliders;
}

/*
 * Passes contact events to the callbacks that are set. A collision event is first reduced to its
 * other collider, so that it reaches Forward in the same form as a trigger event.
 */
#include "game/battle/ColliderTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

VR_REGISTER_COMPONENT(ColliderTrigger);

void ColliderTrigger::awake() { m_Col = gameObject()->getComponentDerived<vr::Collider>(); }

vr::Collider* ColliderTrigger::col() const { return m_Col.get(); }

void ColliderTrigger::Forward(const Callback& callback, vr::Collider* other) {
    // Callbacks take references, so an event without another collider is dropped, as is one whose
    // callback is unset.
    if (callback && other) callback(*this, *other);
}

void ColliderTrigger::onCollisionEnter(const vr::Collision& collision) {
    Forward(callbacks.onCollisionEnter, collision.collider());
}
void ColliderTrigger::onCollisionStay(const vr::Collision& collision) {
    Forward(callbacks.onCollisionStay, collision.collider());
}
void ColliderTrigger::onCollisionExit(const vr::Collision& collision) {
    Forward(callbacks.onCollisionExit, collision.collider());
}

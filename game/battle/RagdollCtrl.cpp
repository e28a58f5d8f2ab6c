/*
 * Switches a model between animation and physics. Awake collects the jointed bodies once, and each
 * later switch sets the animator, the bodies and their colliders together, so that animation and
 * physics do not both drive the bones.
 */
#include "game/battle/RagdollCtrl.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

VR_REGISTER_COMPONENT(RagdollCtrl);

void RagdollCtrl::Describe(vr::TypeBuilder<RagdollCtrl>& t) {
    t.field("m_Animator", &RagdollCtrl::m_Animator).field("rigidsParent", &RagdollCtrl::rigidsParent);
}

void RagdollCtrl::awake() {
    // An animator set in the template is kept; otherwise the first one found below is used.
    if (!m_Animator) m_Animator = gameObject()->getComponentInChildren<vr::Animator>(true);
    m_Rigids.clear();
    if (vr::Transform* parent = rigidsParent.get())
        for (vr::Rigidbody* body : parent->gameObject()->getComponentsInChildren<vr::Rigidbody>(true))
            if (body->gameObject()->getComponentDerived<vr::Joint>()) m_Rigids.emplace_back(body);
}

vr::Vector3 RagdollCtrl::position() const { return transform().position(); }

void RagdollCtrl::ShowNormal() { SetRagdoll(false); }
void RagdollCtrl::ShowRagdoll() { SetRagdoll(true); }

void RagdollCtrl::SetRagdoll(bool ragdoll) {
    m_ShowRagdoll = ragdoll;
    if (vr::Animator* animator = m_Animator.get()) animator->setEnabled(!ragdoll);
    for (const auto& handle : m_Rigids) {
        vr::Rigidbody* body = handle.get();
        // A bone may have been destroyed since awake; the rest are still switched.
        if (!body) continue;
        body->setIsKinematic(!ragdoll);
        if (auto* collider = body->gameObject()->getComponentDerived<vr::Collider>()) collider->setIsTrigger(!ragdoll);
    }
}

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {
class Animator;
class Rigidbody;
class Transform;
} // namespace vr

// Switches a character model between animated (jointed bones kinematic, their colliders
// triggers) and ragdoll (bones falling freely, colliders solid).
class RagdollCtrl : public vr::Component {
    VR_COMPONENT(RagdollCtrl, vr::Component)
public:
    static void Describe(vr::TypeBuilder<RagdollCtrl>& t);

    void ShowNormal();
    void ShowRagdoll();
    bool showingRagdoll() const { return m_ShowRagdoll; }
    vr::Vector3 position() const;
    // The jointed bones found below rigidsParent.
    const std::vector<vr::Handle<vr::Rigidbody>>& rigids() const { return m_Rigids; }

    vr::Handle<vr::Transform> rigidsParent;

protected:
    void awake() override;

private:
    void SetRagdoll(bool ragdoll);

    bool m_ShowRagdoll = false;
    vr::Handle<vr::Animator> m_Animator;
    std::vector<vr::Handle<vr::Rigidbody>> m_Rigids;
};

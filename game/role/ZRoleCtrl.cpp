/*
 * Ties together the parts of a role view: the appearance that shows a skin and the ZRoleAnim that
 * plays its animations. awake makes sure both exist, and InitSkin then has the appearance build
 * the model and passes the resulting animator on. The role id must be set before InitSkin, since
 * it selects the skin together with the index.
 */
#include "game/role/ZRoleCtrl.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/anim/ZTransformAnim.h"
#include "game/role/RoleAppearenceBase.h"
#include "game/role/ZRoleAnim.h"
#include "game/role/ZRoleSkin.h"

VR_REGISTER_COMPONENT(ZRoleCtrl);

void ZRoleCtrl::Describe(vr::TypeBuilder<ZRoleCtrl>& t) {
    t.field("m_Id", &ZRoleCtrl::m_Id);
    t.field("defaultScale", &ZRoleCtrl::defaultScale);
    t.field("m_RoleId", &ZRoleCtrl::m_RoleId);
    t.field("m_ZRoleAnim", &ZRoleCtrl::m_ZRoleAnim);
    t.field("m_RoleAppearence", &ZRoleCtrl::m_RoleAppearence);
    t.field("actionsFxParam", &ZRoleCtrl::actionsFxParam);
    t.field("actionsAudioParam", &ZRoleCtrl::actionsAudioParam);
    t.field("rcStandPosY", &ZRoleCtrl::rcStandPosY);
}

void ZRoleCtrl::awake() {
    vr::SceneObject& go = *gameObject();
    // A component already assigned is kept, then one on this object is used, and only then is one
    // added.
    if (!m_ZRoleAnim) m_ZRoleAnim = go.getComponent<ZRoleAnim>();
    if (!m_ZRoleAnim) m_ZRoleAnim = go.addComponent<ZRoleAnim>();
    // The search is for ZRoleSkin alone, so another kind of appearance has to be assigned to
    // m_RoleAppearence beforehand.
    if (!m_RoleAppearence) m_RoleAppearence = go.getComponent<ZRoleSkin>();
    if (!m_RoleAppearence) m_RoleAppearence = go.addComponent<ZRoleSkin>();
    transform().setLocalScale(vr::Vector3(defaultScale));
}

void ZRoleCtrl::InitSkin(int _skinIndex) {
    RoleAppearenceBase* appearance = roleAppearence();
    if (!appearance) return;
    OnUpdateAnimator(appearance->Init(m_RoleId, _skinIndex));
}

void ZRoleCtrl::OnUpdateAnimator(vr::Animator* animator) {
    if (ZRoleAnim* anim = zRoleAnim()) anim->setAnimator(animator);
}

vr::SceneObject* ZRoleCtrl::Model() const {
    // When there is an appearance its answer is final, even if it is null.
    if (RoleAppearenceBase* appearance = roleAppearence()) return appearance->Model();
    for (const auto& child : gameObject()->children())
        if (!child->destroyed()) return child.get();
    return nullptr;
}

void ZRoleCtrl::SetLayer(int layer) {
    gameObject()->visit(false, [layer](const vr::SceneObject& o) {
        const_cast<vr::SceneObject&>(o).setLayer(layer);
        // Returning true keeps the visit going to the remaining objects.
        return true;
    });
}

// Added on first use, so asking for it can change the object.
ZTransformAnim* ZRoleCtrl::zTransformAnim() {
    if (!m_ZTransformAnim) m_ZTransformAnim = gameObject()->getComponent<ZTransformAnim>();
    if (!m_ZTransformAnim) m_ZTransformAnim = gameObject()->addComponent<ZTransformAnim>();
    return m_ZTransformAnim.get();
}

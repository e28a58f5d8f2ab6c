#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/role/PlayerActionsAudioParam.h"
#include "game/anim/ZTransformAnim.h"
#include "game/role/PlayerActionsFXParam.h"
#include "game/role/RoleAppearenceBase.h"
#include "game/role/ZRoleAnim.h"

// The root of a role view: owns the character's model through its appearance (skin) and
// exposes the ZRoleAnim that drives it.
class ZRoleCtrl : public vr::Component {
    VR_COMPONENT(ZRoleCtrl, vr::Component)
public:
    static constexpr int maxSkinsCount = 5;

    static void Describe(vr::TypeBuilder<ZRoleCtrl>& t);

    // The view's own number ("id"; Object::id is the engine's handle id).
    int Id() const { return m_Id; }
    void SetId(int id) { m_Id = id; }
    int roleId() const { return m_RoleId; }
    void setRoleId(int roleId) { m_RoleId = roleId; }
    ZRoleAnim* zRoleAnim() const { return m_ZRoleAnim.get(); }
    RoleAppearenceBase* roleAppearence() const { return m_RoleAppearence.get(); }

    // Gives the role the skin and hands the skin's animator to the ZRoleAnim.
    void InitSkin(int _skinIndex);
    // Hands `animator` to the ZRoleAnim; none makes it look one up again in the shown model.
    void OnUpdateAnimator(vr::Animator* animator);
    // The appearance's model, else the first child object.
    vr::SceneObject* Model() const;
    // The rendering layer of the role view and every active descendant.
    void SetLayer(int layer);
    ZTransformAnim* zTransformAnim();

    float defaultScale = 1;
    PlayerActionsFXParam actionsFxParam;
    PlayerActionsAudioParam actionsAudioParam;
    float rcStandPosY = 0;

protected:
    void awake() override;

private:
    int m_Id = 0;
    int m_RoleId = 0;
    vr::Handle<ZRoleAnim> m_ZRoleAnim;
    vr::Handle<RoleAppearenceBase> m_RoleAppearence;
    vr::Handle<ZTransformAnim> m_ZTransformAnim;
};

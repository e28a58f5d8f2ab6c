#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/anim/ZRendererAnim.h"
#include "game/role/RoleAppearenceBase.h"
#include "game/role/SkinConfigDataCollection.h"

namespace vr {
class AnimatorController;
class Material;
class Template;
class Texture;
class Transform;
} // namespace vr

// Shows one skin of a role: swaps the model in place from the skin configuration and hands
// on the new model's animator.
class ZRoleSkin : public RoleAppearenceBase {
    VR_COMPONENT(ZRoleSkin, RoleAppearenceBase)
public:
    ZRoleSkin() = default;
    ZRoleSkin(const ZRoleSkin& other);
    static void Describe(vr::TypeBuilder<ZRoleSkin>& t);

    vr::SceneObject* Model() const override;
    vr::Animator* Init(int role, int _skinIndex) override;
    // Applies the display-stand preset; `onEnd` is not called.
    void OnRoleAppearAnim(std::function<void()> onEnd) override;

    int curSkinIndex() const { return m_CurSkinIndex; }
    static SkinConfigDataCollection SkinConfigsDataCollection() { return SkinConfigDataCollection::Read(); }
    static std::unique_ptr<SkinConfigData> GetSkinProviderData(int roleId, int skinIndex);

    // Replaces the current model with a copy of `model`; without a model the current one
    // stays and nothing is returned.
    vr::Animator* InitSkinIndex(const std::shared_ptr<vr::Template>& model, const std::shared_ptr<vr::Material>& mat,
                                const std::shared_ptr<vr::Texture>& tex,
                                const std::shared_ptr<vr::AnimatorController>& animatorController);

    std::vector<vr::MeshRenderer*> GetAllRenderers() const;
    static vr::SceneObject* FindInChild(vr::Transform* trans, std::string_view name);
    void SetSkinVisisable();
    // Fades every renderer of the current model out; `onEnd` runs once per renderer.
    void OnFadeOutAnim(std::function<void()> onEnd, float durationTime);
    ZRendererAnim* zRendererAnim();

    int RoleId = 0;
    std::vector<std::string> m_ToSetMatRenderers;

protected:
    void awake() override;

private:
    std::vector<vr::MeshRenderer*> TargetRenderers(vr::SceneObject& model) const;

    vr::Handle<vr::SceneObject> m_CurSkinModel;
    int m_CurSkinIndex = 0;
    vr::Handle<ZRendererAnim> _mZRendererAnim;
};

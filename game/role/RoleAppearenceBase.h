#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace vr {
class Animator;
class SceneObject;
} // namespace vr

// The look of a role view: which model it shows, and render-state presets (display stand,
// battle, hidden, invisible) that restyle every renderer of the model.
class RoleAppearenceBase : public vr::Component {
    VR_ABSTRACT_COMPONENT(RoleAppearenceBase, vr::Component)
public:
    static constexpr const char* hiddenShader = "Custom/LambertVertHiddenShadow";
    static constexpr const char* normalShader_High = "Custom/DiffuseVertCutoutShadow";

    RoleAppearenceBase() = default;
    RoleAppearenceBase(const RoleAppearenceBase& other);
    static void Describe(vr::TypeBuilder<RoleAppearenceBase>& t);

    virtual vr::SceneObject* Model() const = 0;
    // Shows skin `id` of role `roleId`; the animator of the model shown, or none.
    virtual vr::Animator* Init(int roleId, int id);
    virtual void OnRoleAppearAnim(std::function<void()> onEnd);

    void OnRoleShowStatus();
    void OnRoleShowStatus(const std::vector<vr::MeshRenderer*>& renderers);
    void OnBattleNormalStatus();
    void OnBattleNormalStatus(const std::vector<vr::MeshRenderer*>& rederers);
    void OnBattleHiddenStatus();
    void OnBattleInvisiableStatus();
    void SetShadowAlpha(float a);

    // The cached renderers, or every renderer of the model (inactive parts too) before the
    // cache exists.
    std::vector<vr::MeshRenderer*> renders() const;
    // Caches the renderers of the model's active parts (done when the appearance first runs
    // and after every model swap).
    void CacheRenderers();
    bool hasRendererCache() const { return m_HasRenders; }

    vr::Color roleShowShadowColor{0, 0, 0, 0.61960787f};
    vr::Color m_BattleShadowColor{0, 0, 0, 0.39215687f};
    float outlineFactor = 0.08f;
    float roleShowFresnelBright = 2;
    float roleShowFresnelPow = 2;
    float roleShowBrightness = 1;

protected:
    void start() override;
    void ClearRendererCache();

private:
    static std::vector<vr::MeshRenderer*> Live(const std::vector<vr::Handle<vr::MeshRenderer>>& list);

    std::vector<vr::Handle<vr::MeshRenderer>> m_Renders;
    bool m_HasRenders = false;
};

/*
 * Restyles a role's model by changing shaders, material values and the active state of its parts.
 * The presets get their renderers from a cache of handles, filled by CacheRenderers. Until that
 * cache exists, renders() searches the model on each call, while the hidden and invisible presets
 * do nothing. A preset writes only the values it names, so the rest carry over from whatever was
 * applied before.
 */
#include "game/role/RoleAppearenceBase.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/role/ZRoleCtrl.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(RoleAppearenceBase);

namespace {
// An unknown shader name is logged and the material keeps the shader it has.
void SetShader(vr::Material& m, const char* shader) {
    vr::ShaderPreset preset;
    if (vr::Material::presetFromName(shader, preset)) m.setPreset(preset);
    else GameDebug::LogError(std::string("RoleAppearence: unknown shader ") + shader);
}

void Activate(vr::MeshRenderer& r, bool on) {
    if (r.gameObject()->activeSelf() != on) r.gameObject()->setActive(on);
}
} // namespace

// The cache is left out, so a copy gathers the renderers of its own model instead of holding
// handles to those of its source.
RoleAppearenceBase::RoleAppearenceBase(const RoleAppearenceBase& other)
    : Component(other),
      roleShowShadowColor(other.roleShowShadowColor),
      m_BattleShadowColor(other.m_BattleShadowColor),
      outlineFactor(other.outlineFactor),
      roleShowFresnelBright(other.roleShowFresnelBright),
      roleShowFresnelPow(other.roleShowFresnelPow),
      roleShowBrightness(other.roleShowBrightness) {}

void RoleAppearenceBase::Describe(vr::TypeBuilder<RoleAppearenceBase>& t) {
    t.field("roleShowShadowColor", &RoleAppearenceBase::roleShowShadowColor);
    t.field("m_BattleShadowColor", &RoleAppearenceBase::m_BattleShadowColor);
    t.field("outlineFactor", &RoleAppearenceBase::outlineFactor);
    t.field("roleShowFresnelBright", &RoleAppearenceBase::roleShowFresnelBright);
    t.field("roleShowFresnelPow", &RoleAppearenceBase::roleShowFresnelPow);
    t.field("roleShowBrightness", &RoleAppearenceBase::roleShowBrightness);
}

vr::Animator* RoleAppearenceBase::Init(int, int) { return nullptr; }

void RoleAppearenceBase::OnRoleAppearAnim(std::function<void()>) {}

void RoleAppearenceBase::start() {
    // Keeps a cache that was already filled before the first start.
    if (!m_HasRenders) CacheRenderers();
}

void RoleAppearenceBase::CacheRenderers() {
    m_Renders.clear();
    if (vr::SceneObject* model = Model())
        for (vr::MeshRenderer* r : model->getComponentsInChildren<vr::MeshRenderer, true>(false)) m_Renders.push_back(r);
    // Set even when there is no model: renders() then returns an empty list rather than searching,
    // until the cache is cleared or rebuilt.
    m_HasRenders = true;
}

void RoleAppearenceBase::ClearRendererCache() {
    m_Renders.clear();
    m_HasRenders = false;
}

// Drops renderers destroyed since they were cached, so callers get no null pointers. Use the
// result at once and do not store it.
std::vector<vr::MeshRenderer*> RoleAppearenceBase::Live(const std::vector<vr::Handle<vr::MeshRenderer>>& list) {
    std::vector<vr::MeshRenderer*> out;
    for (const auto& h : list)
        if (vr::MeshRenderer* r = h.get()) out.push_back(r);
    return out;
}

std::vector<vr::MeshRenderer*> RoleAppearenceBase::renders() const {
    if (m_HasRenders) return Live(m_Renders);
    vr::SceneObject* model = Model();
    if (!model) return {};
    return model->getComponentsInChildren<vr::MeshRenderer, true>(true);
}

void RoleAppearenceBase::OnRoleShowStatus() { OnRoleShowStatus(renders()); }

// Does not activate anything: parts switched off by OnBattleInvisiableStatus stay off.
void RoleAppearenceBase::OnRoleShowStatus(const std::vector<vr::MeshRenderer*>& renderers) {
    for (vr::MeshRenderer* r : renderers) {
        vr::Material& m = r->material();
        SetShader(m, normalShader_High);
        m.setColor("_ShadowColor", roleShowShadowColor);
        m.setFloat("_InnerGrowBright", roleShowFresnelBright);
        m.setFloat("_InnerGrowPow", roleShowFresnelPow);
        m.setFloat("_Bright", roleShowBrightness);
    }
}

void RoleAppearenceBase::OnBattleNormalStatus() { OnBattleNormalStatus(renders()); }

void RoleAppearenceBase::OnBattleNormalStatus(const std::vector<vr::MeshRenderer*>& rederers) {
    // Without a ZRoleCtrl up the hierarchy the call changes nothing.
    if (!gameObject()->getComponentInParent<ZRoleCtrl>()) return;
    for (vr::MeshRenderer* r : rederers) {
        // Brings back parts that the invisible preset switched off.
        Activate(*r, true);
        vr::Material& m = r->material();
        SetShader(m, normalShader_High);
        m.setColor("_ShadowColor", m_BattleShadowColor);
    }
}

void RoleAppearenceBase::OnBattleHiddenStatus() {
    if (!m_HasRenders) return;
    for (vr::MeshRenderer* r : Live(m_Renders)) {
        Activate(*r, true);
        vr::Material& m = r->material();
        m.setColor(vr::Color{1, 1, 1, 1});
        SetShader(m, hiddenShader);
    }
}

// Switched-off parts stay in the cache, which is how the other battle presets find them again.
// Calling CacheRenderers in this state would lose them, as it collects active parts only.
void RoleAppearenceBase::OnBattleInvisiableStatus() {
    if (!m_HasRenders) return;
    for (vr::MeshRenderer* r : Live(m_Renders)) {
        Activate(*r, false);
        r->material().setColor(vr::Color{0, 0, 0, 0});
    }
}

// Changes alpha alone and keeps the colour: (0, 0, 0, 0.39) with `a` = 0.2 becomes (0, 0, 0, 0.2).
// The show and battle normal presets overwrite it when next applied.
void RoleAppearenceBase::SetShadowAlpha(float a) {
    for (vr::MeshRenderer* r : renders()) {
        vr::Material& m = r->material();
        if (!m.hasProperty("_ShadowColor")) continue;
        vr::Color c = m.getColor("_ShadowColor");
        c.a = a;
        m.setColor("_ShadowColor", c);
    }
}

/*
 * Shows one skin of a role as a child model and replaces it when another is chosen. Init looks the
 * skin up by role and index, loads its assets and passes them to InitSkinIndex, which swaps the
 * model, applies the overrides and returns the new animator. m_CurSkinModel marks the model being
 * shown; replacing, fading and recolouring all work on it. A failed lookup or model load returns
 * null and leaves the old model in place.
 */
#include "game/role/ZRoleSkin.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/anim/ZRendererAnim.h"
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(ZRoleSkin);

namespace {
// An optional asset of a skin: nothing for an empty path; a path that does not load is
// reported, and the model keeps what its template had.
template <class T>
std::shared_ptr<T> LoadPart(const std::string& path, const char* what, const SkinConfigData& skin) {
    if (path.empty()) return nullptr;
    auto asset = ResourceManager::Load<T>(path);
    if (!asset) GameDebug::LogError(std::string("skin ") + what + " == null path:" + path + "  (" + skin.ToString() + ")");
    return asset;
}
} // namespace

// The cached ZRendererAnim is not taken over, so the copy finds or adds one on its own object.
ZRoleSkin::ZRoleSkin(const ZRoleSkin& other)
    : RoleAppearenceBase(other),
      RoleId(other.RoleId),
      m_ToSetMatRenderers(other.m_ToSetMatRenderers),
      m_CurSkinModel(other.m_CurSkinModel),
      m_CurSkinIndex(other.m_CurSkinIndex) {}

void ZRoleSkin::Describe(vr::TypeBuilder<ZRoleSkin>& t) {
    t.field("RoleId", &ZRoleSkin::RoleId);
    t.field("m_CurSkinModel", &ZRoleSkin::m_CurSkinModel);
    t.field("m_CurSkinIndex", &ZRoleSkin::m_CurSkinIndex);
    t.field("m_ToSetMatRenderers", &ZRoleSkin::m_ToSetMatRenderers);
}

void ZRoleSkin::awake() {
    // Adopts a model already placed under the role, so that the first skin change removes it;
    // otherwise the old and new models would both be shown.
    if (m_CurSkinModel) return;
    for (const auto& child : gameObject()->children())
        if (!child->destroyed()) {
            m_CurSkinModel = child.get();
            return;
        }
}

vr::SceneObject* ZRoleSkin::Model() const {
    if (vr::SceneObject* model = m_CurSkinModel.get()) return model;
    // Destroyed children can still be in the list, so they are skipped.
    for (const auto& child : gameObject()->children())
        if (!child->destroyed()) return child.get();
    return nullptr;
}

std::unique_ptr<SkinConfigData> ZRoleSkin::GetSkinProviderData(int roleId, int skinIndex) {
    // The configuration is loaded and parsed on each call. The entry found points into this local
    // collection, so a copy is returned that outlives it.
    const auto collection = SkinConfigsDataCollection();
    const SkinConfigData* d = collection.GetSkinProviderData(roleId, skinIndex);
    return d ? std::make_unique<SkinConfigData>(*d) : nullptr;
}

vr::Animator* ZRoleSkin::Init(int role, int _skinIndex) {
    // Both are stored before the lookup, so after a failure they hold the skin asked for, not the
    // one still shown.
    RoleId = role;
    m_CurSkinIndex = _skinIndex;
    const auto skin = GetSkinProviderData(role, _skinIndex);
    if (!skin) {
        GameDebug::LogError("skinprovider null role:" + std::to_string(role) + "  skinindex:" + std::to_string(_skinIndex));
        return nullptr;
    }
    GameDebug::Log("Init _skinIndex:" + std::to_string(_skinIndex));
    auto model = ResourceManager::LoadPrefab(skin->skinModelPath);
    // There is no return here: InitSkinIndex receives the null model, keeps the current one and
    // returns null.
    if (!model) GameDebug::LogError("model == null path:" + skin->skinModelPath);
    return InitSkinIndex(model, LoadPart<vr::Material>(skin->materialPath, "material", *skin),
                         LoadPart<vr::Texture>(skin->texPath, "texture", *skin),
                         LoadPart<vr::AnimatorController>(skin->animControllerPath, "controller", *skin));
}

vr::Animator* ZRoleSkin::InitSkinIndex(const std::shared_ptr<vr::Template>& model,
                                       const std::shared_ptr<vr::Material>& mat,
                                       const std::shared_ptr<vr::Texture>& tex,
                                       const std::shared_ptr<vr::AnimatorController>& animatorController) {
    // Checked before the old model goes, so a skin that cannot load leaves the role visible.
    if (!model) {
        GameDebug::LogError("model == null");
        return nullptr;
    }
    if (vr::SceneObject* old = m_CurSkinModel.get()) old->destroy();
    vr::SceneObject* shown = model->instantiate(&transform());
    shown->transform().setLocalPosition(vr::Vector3(0.f));
    // First place matters because awake and the fallback in Model take the first child that is not
    // destroyed as the model.
    shown->transform().setAsFirstSibling();
    m_CurSkinModel = shown;
    // An existing renderer cache is rebuilt after m_CurSkinModel points to the new model, since
    // the old model's renderers are going away.
    if (hasRendererCache()) CacheRenderers();

    vr::Animator* animator = shown->getComponent<vr::Animator>();
    // Without an override the model keeps the controller its template gave it.
    if (animator && animatorController) animator->setController(animatorController);
    // The texture is applied only along with a material; without one the model keeps its own
    // materials and textures.
    if (!mat) return animator;
    for (vr::MeshRenderer* r : TargetRenderers(*shown)) {
        r->setSharedMaterial(mat);
        // Set after the material, because it goes onto whatever material the renderer holds at
        // that moment.
        if (tex) r->material().setMainTexture(tex);
    }
    return animator;
}

std::vector<vr::MeshRenderer*> ZRoleSkin::TargetRenderers(vr::SceneObject& model) const {
    // With no names listed, the material goes to the renderers found in the whole model.
    if (m_ToSetMatRenderers.empty()) return model.getComponentsInChildren<vr::MeshRenderer, true>(false);
    std::vector<vr::MeshRenderer*> out;
    for (const auto& name : m_ToSetMatRenderers) {
        // The search starts at the role's own transform, so a listed part may also lie outside the
        // model.
        vr::SceneObject* part = FindInChild(&transform(), name);
        vr::MeshRenderer* r = part ? part->getComponentDerived<vr::MeshRenderer>() : nullptr;
        // A name that gives no renderer is logged and left out, so the others still get the
        // material and the caller never meets a null pointer.
        if (r) out.push_back(r);
        else GameDebug::LogError("ZRoleSkin: no renderer named \"" + name + "\" for the skin material");
    }
    return out;
}

std::vector<vr::MeshRenderer*> ZRoleSkin::GetAllRenderers() const {
    vr::SceneObject* model = m_CurSkinModel.get();
    // There is no fallback to the first child as in Model: without a current model the list is
    // empty, and the loops over it do nothing.
    if (!model) return {};
    return model->getComponentsInChildren<vr::MeshRenderer, true>(false);
}

vr::SceneObject* ZRoleSkin::FindInChild(vr::Transform* trans, std::string_view name) {
    if (!trans) return nullptr;
    vr::SceneObject* found = nullptr;
    trans->gameObject()->visit(false, [&](const vr::SceneObject& o) {
        if (o.name() == name) found = const_cast<vr::SceneObject*>(&o);
        // True while nothing has matched, which lets the visit go on; the first match turns it
        // false.
        return found == nullptr;
    });
    return found;
}

void ZRoleSkin::OnRoleAppearAnim(std::function<void()>) { OnRoleShowStatus(); }

void ZRoleSkin::SetSkinVisisable() {
    // White with alpha 1 is the opposite end of the fade in OnFadeOutAnim, which runs to white
    // with alpha 0.
    for (vr::MeshRenderer* r : GetAllRenderers()) r->material().setColor(vr::Color{1, 1, 1, 1});
}

void ZRoleSkin::OnFadeOutAnim(std::function<void()> onEnd, float durationTime) {
    OnRoleShowStatus();
    // Each renderer gets its own animation and its own copy of onEnd: three renderers mean three
    // calls, and a model without renderers means none. Callers that must act once have to count or
    // guard for that.
    for (vr::MeshRenderer* r : GetAllRenderers())
        zRendererAnim()->ColorAnim(r, "_Color", vr::Color{1, 1, 1, 0}, durationTime, onEnd);
}

ZRendererAnim* ZRoleSkin::zRendererAnim() {
    // Found or added on first use and then kept, so the fades of this role share one
    // ZRendererAnim.
    if (!_mZRendererAnim) _mZRendererAnim = gameObject()->getComponent<ZRendererAnim>();
    if (!_mZRendererAnim) _mZRendererAnim = gameObject()->addComponent<ZRendererAnim>();
    return _mZRendererAnim.get();
}

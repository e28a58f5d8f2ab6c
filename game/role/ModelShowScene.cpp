/*
 * Loads a role prefab into the set, has the set's camera draw it into a texture, and turns touches
 * into rotation or a show animation. The Init overloads store the ids, an optional texture and a
 * camera pose, then hand over to InitHeroModel, which points the camera and swaps the model. The
 * texture is created on first use, so a caller's own texture has to be stored before the camera is
 * pointed. Release fades the model through HideModel and destroys it when the last fade reports
 * back. The touch handlers share m_TouchTimer and lastMousePos, which OnPointerDownBegin must
 * reset first.
 */
#include "game/role/ModelShowScene.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/anim/ZRendererAnim.h"
#include "game/res/ResourceManager.h"
#include "game/role/RolePerformance.h"
#include "game/role/ZRoleAnim.h"
#include "game/role/ZRoleCtrl.h"

VR_REGISTER_COMPONENT(ModelShowScene);

// Copies the authored fields only. The texture, shown role, ids and touch state start from their
// defaults, so a copy does not draw into the texture of its source.
ModelShowScene::ModelShowScene(const ModelShowScene& other)
    : Component(other),
      SceneWithBG(other.SceneWithBG),
      defaultCamRotation(other.defaultCamRotation),
      defaultCamPosition(other.defaultCamPosition),
      bg(other.bg),
      modelsParent(other.modelsParent),
      m_Camera(other.m_Camera) {}

void ModelShowScene::Describe(vr::TypeBuilder<ModelShowScene>& t) {
    t.field("SceneWithBG", &ModelShowScene::SceneWithBG);
    t.field("bg", &ModelShowScene::bg);
    t.field("modelsParent", &ModelShowScene::modelsParent);
    t.field("m_Camera", &ModelShowScene::m_Camera);
    t.field("defaultCamRotation", &ModelShowScene::defaultCamRotation);
    t.field("defaultCamPosition", &ModelShowScene::defaultCamPosition);
}

void ModelShowScene::awake() {
    Camera();
    if (vr::SpriteRenderer* background = bg.get()) {
        // The fade reads its starting colour from the sprite, so alpha must be zero before the
        // routine starts.
        background->setColor(vr::Color{1, 1, 1, 0});
        startRoutine(FadeInBackground());
    }
}

vr::Routine ModelShowScene::FadeInBackground() {
    const vr::Color start = bg->color();
    float timer = 0;
    while (timer <= kBackgroundFadeSeconds) {
        timer += vr::Time::deltaTime();
        // Read the handle again after every wait, because the sprite may be destroyed between
        // frames.
        vr::SpriteRenderer* background = bg.get();
        if (!background) co_return;
        vr::Color c = start;
        c.a = start.a + (1 - start.a) * std::min(timer / kBackgroundFadeSeconds, 1.f);
        background->setColor(c);
        co_await vr::nextFrame();
    }
}

// A failed search is not remembered: the next call searches again, and callers must accept null.
vr::Camera* ModelShowScene::Camera() {
    if (!m_Camera) m_Camera = gameObject()->getComponentInChildren<vr::Camera>();
    return m_Camera.get();
}

// The size is fixed when the texture is first made: the screen size with a background (540 by 960
// if there is no renderer), otherwise a square. Changing SceneWithBG later does not resize it.
const std::shared_ptr<vr::RenderTexture>& ModelShowScene::renderTex() {
    if (!m_RenderTex) {
        int w = kSquareTextureSize, h = kSquareTextureSize;
        if (SceneWithBG) {
            const vr::Renderer* renderer = vr::Renderer::tryCurrent();
            w = renderer ? renderer->screenWidth() : 540;
            h = renderer ? renderer->screenHeight() : 960;
        }
        m_RenderTex = std::make_shared<vr::RenderTexture>(w, h, true);
    }
    return m_RenderTex;
}

// Runs on every Init and ShowGo, since Init may have replaced the texture the camera was drawing
// into.
void ModelShowScene::PointCamera() {
    if (vr::Camera* cam = Camera()) cam->targetTexture = renderTex();
}

// Leaves the camera pose and any texture already in use as they are.
ZRoleCtrl* ModelShowScene::Init(int roleId, int skinIndex) {
    m_Id = roleId;
    m_SkinIndex = skinIndex;
    return InitHeroModel(roleId, skinIndex, false, false);
}

// Puts the camera back to its default pose, even if an earlier call had moved it.
ZRoleCtrl* ModelShowScene::Init(int roleId, int skinIndex, std::shared_ptr<vr::RenderTexture> rt, bool sounOn,
                                bool effectOn) {
    return Init(roleId, skinIndex, std::move(rt), sounOn, effectOn, defaultCamRotation, defaultCamPosition);
}

ZRoleCtrl* ModelShowScene::Init(int roleId, int skinIndex, std::shared_ptr<vr::RenderTexture> rt, bool, bool,
                                vr::Vector3 camRotation, vr::Vector3 camPosition) {
    m_Id = roleId;
    m_SkinIndex = skinIndex;
    // A null `rt` keeps the current texture. This must precede InitHeroModel, which hands the
    // texture to the camera.
    if (rt) m_RenderTex = std::move(rt);
    if (vr::Camera* cam = Camera()) {
        cam->transform().setLocalEulerAngles(camRotation);
        cam->transform().setLocalPosition(camPosition);
    }
    return InitHeroModel(roleId, skinIndex, false, false);
}

// Removes the old role first, then returns null if the prefab does not load or has no ZRoleCtrl on
// its root.
ZRoleCtrl* ModelShowScene::InitHeroModel(int roleId, int skinIndex, bool, bool) {
    PointCamera();
    if (ZRoleCtrl* shown = _mZRole.get()) shown->gameObject()->destroy();
    // A role that cannot load leaves the set empty rather than pointing at the one just gone.
    _mZRole.reset();
    auto prefab = ResourceManager::LoadRolePrefab(ResourceManager::GetRolePrefabPath(roleId), false);
    if (!prefab) return nullptr;
    vr::Transform* parent = modelsParent ? modelsParent.get() : &transform();
    vr::SceneObject* root = prefab->instantiate(parent);
    ZRoleCtrl* rc = root->getComponent<ZRoleCtrl>();
    if (!rc) {
        // The instance already hangs in the set, so it has to be removed before giving up.
        root->destroy();
        return nullptr;
    }
    rc->InitSkin(skinIndex);
    // The set's camera sees only the set's layer.
    rc->SetLayer(parent->gameObject()->layer());
    root->addComponent<RolePerformance>();
    _mZRole = rc;
    return rc;
}

// The object is not stored in _mZRole, so drags, taps and Release do not act on it. A null `go`
// still gets the camera pointed.
void ModelShowScene::ShowGo(vr::SceneObject* go) {
    PointCamera();
    if (!go) return;
    vr::Transform* parent = modelsParent ? modelsParent.get() : &transform();
    go->transform().setParent(parent, false);
    go->transform().setLocalPosition(vr::Vector3(0.f));
}

// Without this reset the first drag would turn the role by the distance from the previous touch.
void ModelShowScene::OnPointerDownBegin(vr::Vector2 pos) {
    lastMousePos = pos;
    m_TouchTimer = 0;
}

// Adds one frame's time per call, so the timer measures a hold only if this is called every frame
// while pressed.
void ModelShowScene::OnPointerDown(vr::Vector2) { m_TouchTimer += vr::Time::deltaTime(); }

// Turns the role one degree per unit of horizontal movement: from x = 100 to 130, dx is 30 and the
// yaw drops by 30.
void ModelShowScene::OnDrag(vr::Vector2 pos) {
    m_TouchTimer = 1; // a drag of any length is never a tap
    if (ZRoleCtrl* rc = _mZRole.get())
        if (ZRoleAnim* anim = rc->zRoleAnim()) {
            const float dx = pos.x - lastMousePos.x;
            vr::Transform& t = anim->transform();
            t.setLocalEulerAngles(t.localEulerAngles() + vr::Vector3(0, -dx, 0));
        }
    // Keeps each step relative to the last position; otherwise moving on from 130 to 135 would
    // turn by 35 more instead of 5.
    lastMousePos = pos;
}

void ModelShowScene::OnPointerUp(vr::Vector2) {
    // A press of exactly kTapSeconds or longer is not a tap, and neither is a drag, which set the
    // timer to 1.
    if (m_TouchTimer >= kTapSeconds) return;
    if (ZRoleCtrl* rc = _mZRole.get())
        if (ZRoleAnim* anim = rc->zRoleAnim()) anim->PlayAnim(anim->defaultShowAnim);
}

ZRendererAnim* ModelShowScene::zRendererAnim() {
    if (!_mZRendererAnim) _mZRendererAnim = gameObject()->getComponent<ZRendererAnim>();
    if (!_mZRendererAnim) _mZRendererAnim = gameObject()->addComponent<ZRendererAnim>();
    return _mZRendererAnim.get();
}

void ModelShowScene::Release(float time, std::function<void()> onEnd) {
    ZRoleCtrl* rc = _mZRole.get();
    if (!rc) {
        if (onEnd) onEnd();
        return;
    }
    // The fade outlasts this call, so the callback holds a handle to this particular object. If
    // another role is shown meanwhile, the callback does not destroy the new one.
    const vr::Handle<vr::SceneObject> shown(rc->gameObject());
    HideModel(rc->gameObject(), time, [shown, onEnd = std::move(onEnd)] {
        if (vr::SceneObject* o = shown.get()) o->destroy();
        if (onEnd) onEnd();
    });
}

// A null model returns false without calling `onEnd`; Release handles a missing role before it
// gets here.
bool ModelShowScene::HideModel(vr::SceneObject* model, float time, std::function<void()> onEnd) {
    if (!model) return false;
    const auto renderers = model->getComponentsInChildren<vr::MeshRenderer, true>(false);
    if (renderers.empty()) {
        // Nothing to fade: the release ends now instead of never.
        if (onEnd) onEnd();
        return false;
    }
    // Every fade shares one length; the caller hears once, when the last one ends.
    auto left = std::make_shared<size_t>(renderers.size());
    // Copies of this callback share one counter: with three renderers it goes 3, 2, 1, 0 and
    // `onEnd` runs at 0.
    auto end = [left, onEnd = std::move(onEnd)] {
        if (--*left == 0 && onEnd) onEnd();
    };
    for (vr::MeshRenderer* r : renderers) zRendererAnim()->ColorAnim(r, "_Color", vr::Color{1, 1, 1, 0}, time, end);
    return true;
}

/*
 * Connects a UI element to a model show set that it creates on demand. Init and ShowGo both go
 * through InitOneRoleScene, pass the request to the set, and then put the set's texture in the raw
 * image. Touches arrive through listeners registered in awake and are passed on while a set
 * exists. Release lets the set fade its role and then, if asked, destroys the set, after which the
 * next Init builds a new one.
 */
#include "game/role/RolePerformanceUI.h"

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "game/anim/UITouchObject.h"
#include "game/role/ModelShowScene.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(RolePerformanceUI);

// The live set is not copied: a copy shares the template but creates a set of its own.
RolePerformanceUI::RolePerformanceUI(const RolePerformanceUI& other)
    : Component(other),
      m_rawImage(other.m_rawImage),
      m_TouchObject(other.m_TouchObject),
      modelSceneParent(other.modelSceneParent),
      modelShowScenePref(other.modelShowScenePref) {}

void RolePerformanceUI::Describe(vr::TypeBuilder<RolePerformanceUI>& t) {
    t.field("m_rawImage", &RolePerformanceUI::m_rawImage);
    t.field("m_TouchObject", &RolePerformanceUI::m_TouchObject);
    t.field("modelSceneParent", &RolePerformanceUI::modelSceneParent);
    t.field("modelShowScenePref", &RolePerformanceUI::modelShowScenePref);
}

void RolePerformanceUI::awake() {
    vr::SceneObject& go = *gameObject();
    // References set on the template win; the search is a fallback, and a touch object is added
    // only if none is found.
    if (!m_rawImage) m_rawImage = go.getComponent<vr::RawImage>();
    if (!m_TouchObject) m_TouchObject = go.getComponentInChildren<UITouchObject>();
    if (!m_TouchObject) m_TouchObject = go.addComponent<UITouchObject>();
    // The listeners hold a handle instead of `this`, so a touch that arrives after this component
    // is gone is ignored.
    const vr::Handle<RolePerformanceUI> self(this);
    // Wraps a member function as a listener that checks the handle on every call.
    auto forward = [self](void (RolePerformanceUI::*fn)(vr::Vector2)) {
        return [self, fn](vr::Vector2 pos) {
            if (RolePerformanceUI* ui = self.get()) (ui->*fn)(pos);
        };
    };
    m_TouchObject->AddListener(forward(&RolePerformanceUI::OnPointerDownBegin), forward(&RolePerformanceUI::OnPointerDown),
                               forward(&RolePerformanceUI::OnDrag), forward(&RolePerformanceUI::OnPointerUp));
}

// Does nothing while a set exists, so `pos` counts only for the call that creates it.
void RolePerformanceUI::InitOneRoleScene(vr::Vector3 pos) {
    if (mModelShowScene || !modelShowScenePref) return;
    vr::SceneObject* set = modelShowScenePref->instantiate(modelSceneParent.get());
    mModelShowScene = set->getComponent<ModelShowScene>();
    if (!mModelShowScene) {
        GameDebug::LogError("RolePerformanceUI: the set template has no ModelShowScene at its root");
        // A set without the component could not be driven or released from here, so the instance
        // is removed.
        set->destroy();
        return;
    }
    set->transform().setPosition(pos);
}

ZRoleCtrl* RolePerformanceUI::Init(int roleId, int skinIndex) {
    return Init(roleId, skinIndex, vr::Vector3(0.f), nullptr, false, false);
}

ZRoleCtrl* RolePerformanceUI::Init(int roleId, int skinIndex, vr::Vector3 pos, std::shared_ptr<vr::RenderTexture> rt,
                                   bool soundOn, bool effectOn, std::optional<vr::Vector3> camRotation,
                                   std::optional<vr::Vector3> camPosition) {
    m_Id = roleId;
    m_SkinIndex = skinIndex;
    InitOneRoleScene(pos);
    ModelShowScene* set = mModelShowScene.get();
    // Null here means there was no template, or its root lacked a ModelShowScene.
    if (!set) return nullptr;
    // Both camera vectors or neither: half a camera pose would be a guess.
    const bool given = camRotation && camPosition;
    // With only a rotation given, `given` is false and both defaults apply. A null `rt` leaves the
    // set with its own texture.
    ZRoleCtrl* role = set->Init(roleId, skinIndex, std::move(rt), soundOn, effectOn,
                                given ? *camRotation : set->defaultCamRotation,
                                given ? *camPosition : set->defaultCamPosition);
    // Must follow the set's Init, which may have swapped in `rt`; earlier, the image would get the
    // old texture. It runs even if no role could be loaded.
    ShowTexture();
    return role;
}

void RolePerformanceUI::ShowGo(vr::Vector3 pos, vr::SceneObject* go) {
    InitOneRoleScene(pos);
    ModelShowScene* set = mModelShowScene.get();
    if (!set) return;
    set->ShowGo(go);
    ShowTexture();
}

void RolePerformanceUI::ShowTexture() {
    ModelShowScene* set = mModelShowScene.get();
    if (vr::RawImage* image = m_rawImage.get(); image && set) image->setTexture(set->renderTex());
}

void RolePerformanceUI::Release(bool clearModels, std::function<void()> onEnd) {
    ModelShowScene* set = mModelShowScene.get();
    if (!set) return;
    // The set may be destroyed while the fade runs, so the callback holds a handle rather than a
    // pointer.
    const vr::Handle<vr::SceneObject> setRoot(set->gameObject());
    // The set destroys its role in either case; `clearModels` decides only whether the set itself
    // goes too.
    set->Release(kReleaseSeconds, [setRoot, clearModels, onEnd = std::move(onEnd)] {
        // This may run inside the set's own fade, so the set goes at the end of the frame;
        // its handles read empty at once all the same.
        if (vr::SceneObject* root = setRoot.get(); root && clearModels) root->destroy();
        if (onEnd) onEnd();
    });
}

void RolePerformanceUI::OnPointerDownBegin(vr::Vector2 pos) {
    touchTimer = 0;
    if (ModelShowScene* set = mModelShowScene.get()) set->OnPointerDownBegin(pos);
}

void RolePerformanceUI::OnPointerDown(vr::Vector2 pos) {
    if (ModelShowScene* set = mModelShowScene.get()) set->OnPointerDown(pos);
}

void RolePerformanceUI::OnDrag(vr::Vector2 pos) {
    // Marks the touch as a drag for readers of this field; the set keeps a timer of its own to
    // tell taps.
    touchTimer = 1;
    if (ModelShowScene* set = mModelShowScene.get()) set->OnDrag(pos);
}

void RolePerformanceUI::OnPointerUp(vr::Vector2 pos) {
    if (ModelShowScene* set = mModelShowScene.get()) set->OnPointerUp(pos);
}

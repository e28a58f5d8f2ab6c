/*
 * Declares the link between a UI picture and its character set. The set is created by the first
 * Init or ShowGo and referred to by a handle, so it can vanish on its own and each use has to
 * check it. Release ends that cycle and a later Init can start it again.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/ui/RawImage.h"
#include "game/anim/UITouchObject.h"
#include "game/role/ModelShowScene.h"

// A UI element that shows a character as a picture: it makes a model show set from its
// template, shows the set's texture in its raw image and hands touches on to the set.
class RolePerformanceUI : public vr::Component {
    VR_COMPONENT(RolePerformanceUI, vr::Component)
public:
    static constexpr float kReleaseSeconds = 0.2f;

    RolePerformanceUI() = default;
    RolePerformanceUI(const RolePerformanceUI& other);
    static void Describe(vr::TypeBuilder<RolePerformanceUI>& t);

    vr::RawImage* rawImage() const { return m_rawImage.get(); }
    // Null before the first Init or ShowGo, and again once the set is destroyed.
    ModelShowScene* modelShowScene() const { return mModelShowScene.get(); }

    void InitOneRoleScene(vr::Vector3 pos);
    ZRoleCtrl* Init(int roleId, int skinIndex);
    // The returned role belongs to the set, and is null if the set or the role could not be made.
    ZRoleCtrl* Init(int roleId, int skinIndex, vr::Vector3 pos, std::shared_ptr<vr::RenderTexture> rt, bool soundOn,
                    bool effectOn, std::optional<vr::Vector3> camRotation = {},
                    std::optional<vr::Vector3> camPosition = {});
    void ShowGo(vr::Vector3 pos, vr::SceneObject* go);

    // The short forms destroy the set as well; pass false to keep it for the next Init.
    void Release() { Release(true, {}); }
    void Release(bool clearModels) { Release(clearModels, {}); }
    void Release(std::function<void()> onEnd) { Release(true, std::move(onEnd)); }
    void Release(bool clearModels, std::function<void()> onEnd);

    void OnPointerDownBegin(vr::Vector2 pos);
    void OnPointerDown(vr::Vector2 pos);
    void OnDrag(vr::Vector2 pos);
    void OnPointerUp(vr::Vector2 pos);

    // 0 from the press, 1 once dragged; it does not measure time.
    float touchTimer = 0;

protected:
    void awake() override;

private:
    void ShowTexture();

    vr::Handle<ModelShowScene> mModelShowScene;
    vr::Handle<vr::RawImage> m_rawImage;
    vr::Handle<UITouchObject> m_TouchObject;
    int m_Id = 0;
    int m_SkinIndex = 0;
    vr::Handle<vr::Transform> modelSceneParent;
    // Shared with copies of this component; without it no set can be created.
    std::shared_ptr<vr::Template> modelShowScenePref;
};

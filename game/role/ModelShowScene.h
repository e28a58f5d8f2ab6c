#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/anim/ZRendererAnim.h"
#include "game/role/ZRoleCtrl.h"

// A small stand-alone set that shows one character and renders it into a texture, for a UI
// screen to show as a picture. A drag turns the character, a tap makes it perform.
class ModelShowScene : public vr::Component {
    VR_COMPONENT(ModelShowScene, vr::Component)
public:
    static constexpr int NoPointerId = -100;
    static constexpr float rotateSpeed = 1.0f;
    static constexpr float kTapSeconds = 0.3f;
    static constexpr float kBackgroundFadeSeconds = 0.4f;
    static constexpr int kSquareTextureSize = 1024;

    ModelShowScene() = default;
    ModelShowScene(const ModelShowScene& other);
    static void Describe(vr::TypeBuilder<ModelShowScene>& t);

    vr::Camera* Camera();
    const std::shared_ptr<vr::RenderTexture>& renderTex();

    ZRoleCtrl* Init(int roleId, int skinIndex);
    ZRoleCtrl* Init(int roleId, int skinIndex, std::shared_ptr<vr::RenderTexture> rt, bool sounOn, bool effectOn);
    ZRoleCtrl* Init(int roleId, int skinIndex, std::shared_ptr<vr::RenderTexture> rt, bool sounOn, bool effectOn,
                    vr::Vector3 camRotation, vr::Vector3 camPosition);
    ZRoleCtrl* InitHeroModel(int roleId, int skinIndex, bool soundOn, bool effectOn);
    void ShowGo(vr::SceneObject* go);
    void OnRoleScale(vr::Transform*, int) {}

    void OnPointerDownBegin(vr::Vector2 pos);
    void OnPointerDown(vr::Vector2 pos);
    void OnDrag(vr::Vector2 pos);
    void OnPointerUp(vr::Vector2 pos);

    ZRendererAnim* zRendererAnim();
    // Fades the character out over `time`, destroys it, then calls `onEnd` once. Without a
    // character (or one with nothing drawn) `onEnd` runs at once.
    void Release(float time, std::function<void()> onEnd);
    // Fades every renderer of `model` to transparent; `onEnd` runs once, after the last fade,
    // and at once when nothing is drawn. False when nothing was faded.
    bool HideModel(vr::SceneObject* model, float time, std::function<void()> onEnd);

    ZRoleCtrl* role() const { return _mZRole.get(); }
    int roleId() const { return m_Id; }
    int skinIndex() const { return m_SkinIndex; }
    float touchTimer() const { return m_TouchTimer; }

    bool SceneWithBG = true;
    vr::Vector3 defaultCamRotation{-2.85f, 180.f, 0.f};
    vr::Vector3 defaultCamPosition{0.f, 0.7f, 3.9f};

protected:
    void awake() override;

private:
    vr::Routine FadeInBackground();
    void PointCamera();

    vr::Handle<vr::SpriteRenderer> bg;
    vr::Handle<vr::Transform> modelsParent;
    vr::Handle<vr::Camera> m_Camera;
    int m_Id = 0;
    int m_SkinIndex = 0;
    std::shared_ptr<vr::RenderTexture> m_RenderTex;
    vr::Handle<ZRoleCtrl> _mZRole;
    float m_TouchTimer = 0;
    vr::Vector2 lastMousePos{0.f};
    vr::Handle<ZRendererAnim> _mZRendererAnim;
};

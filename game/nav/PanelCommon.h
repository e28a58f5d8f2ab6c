#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {
class Camera;
class Canvas;
class SceneObject;
class Text;
} // namespace vr
class ViewController;
class ZUIAnimTools;

// Base of the full-screen panels a display makes: its own screen-space canvas drawn by the
// shared interface camera at the 1080 x 1920 reference, an optional dim behind it and a second
// canvas layer over it, a fade in at the first frame and out on request, and a sorting order
// taken from its display's depth in the navigation stack.
class PanelCommon : public vr::Component {
    VR_ABSTRACT_COMPONENT(PanelCommon, vr::Component)
public:
    static constexpr int uiCameraLayer = 5;
    static constexpr int uiFXCameraLayer = 6;
    static constexpr int secondUICameraLayer = 7;
    static constexpr int defaultUIWidth = 1080;
    static constexpr int defaultUIHeight = 1920;
    static constexpr int secondLayerSortingOrder = 99;
    // The one dim every panel lays over the game behind it; `backgroundAlpha` sets its strength.
    static constexpr const char* dimPath = "Scene/Common/UI/Dim";

    PanelCommon() = default;
    // A copy shares the template's settings; canvases, cameras and captured alphas are its own.
    PanelCommon(const PanelCommon& other);
    static void Describe(vr::TypeBuilder<PanelCommon>& t);

    // Shared cameras, made on first use; setting one replaces it.
    static vr::Camera* uiCamera();
    static void setUiCamera(vr::Camera* camera);
    static vr::Camera* uiFXCamera();
    static void setUiFXCamera(vr::Camera* camera);
    static vr::Camera* NewUICamera(int screenWidth, int screenHeight, float depth, uint32_t layerMask,
                                   const std::string& name);
    static void InitUICanvas(vr::Canvas* canvas, vr::Camera* worldCam, int screenWidth, int screenHeight);
    // Width (0) while the screen is no wider than the reference shape, else height (1), so
    // the reference always fits inside the screen.
    static float MatchWidthOrHeight(vr::Vector2 screenSize);

    bool showBackground = false;
    float backgroundAlpha = 0.75f;
    float showAnimTime = 0.2f;
    float hideAnimTime = 0.4f;
    bool showDefaultFadeIn = true;
    vr::AnimationCurve showAnimCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve hideAnimCurve = vr::AnimationCurve::easeInOut();
    vr::Handle<vr::SceneObject> uiSecondLayer;

    ZUIAnimTools* MZuiAnimTools();
    vr::Canvas* UICanvas() const;
    vr::Canvas* SecondUICanvas() const;
    vr::SceneObject* BlackBG() const;
    ViewController* Controller() const;

    int layer() const { return m_layer; }
    void setLayer(int value);
    // Remembers the display; inside a stack the panel sorts by the display's index there.
    void SetViewController(ViewController* controller);
    void GoBack() { GoBackToView(); }
    // One full-size invisible element over everything that swallows touches.
    void BlockInteract();
    void ReleaseBlock();
    // The alphas the show fade returns to.
    void CaptureAlphas();

    virtual void PlayShowAnim();
    virtual void PlayHideAnim();
    virtual void OnShowAnimEnd() {}
    virtual void OnHideAnimEnd() {}
    virtual void GoBackToView() {}

protected:
    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    void CreateBackground();
    std::vector<float> m_ImgAlphas, m_TextAlphas, m_RawImgAlphas;

private:
    void CreateSecondLayer();

    static inline vr::Handle<vr::Camera> s_UICam;
    static inline vr::Handle<vr::Camera> s_UIFXCam;
    vr::Handle<vr::Camera> secondLayerUICam;
    vr::Handle<vr::Canvas> m_UICanvas;
    vr::Handle<vr::Canvas> m_SecondUICanvas;
    vr::Handle<ZUIAnimTools> m_Tools;
    vr::Handle<vr::SceneObject> m_BlackBG;
    vr::Handle<vr::Text> m_BlockEventUI;
    vr::Handle<ViewController> m_Controller;
    int m_layer = 0;
};

/*
 * Gives a panel its own canvas, drawn by one interface camera shared between panels, and runs its
 * fades. awake builds the canvas, then the optional second layer and dim; start captures the
 * authored alphas, fades in and moves the second layer out beside the panel. The sorting order
 * lives in m_layer, so it can be set before or after the canvas exists. What the panel creates
 * outside its own tree, the second layer's camera and canvas, it has to switch off and destroy
 * itself.
 */
#include "game/nav/PanelCommon.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"
#include "game/nav/ViewController.h"
#include "game/nav/ViewControllerNav.h"

using namespace vr;

VR_REGISTER_COMPONENT(PanelCommon);

namespace {
// Both sizes are integers, so they are cast before dividing: 1080 / 1920 gives 0.5625 here and
// would give 0 as an integer division.
constexpr float kReferenceAspect = float(PanelCommon::defaultUIWidth) / float(PanelCommon::defaultUIHeight);
// The dim's colour when its template is missing.
constexpr Color kDimColor{0.176f, 0.188f, 0.278f, 1.f};

RectTransform* rectOf(SceneObject* o) {
    RectTransform* rt = o->getComponent<RectTransform>();
    return rt ? rt : o->addComponent<RectTransform>();
}

// Stretched over the whole parent at scale 1.
void stretch(SceneObject* o) {
    RectTransform* rt = rectOf(o);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    o->transform().setLocalScale(Vector3(1.f));
}

// The slot is one of the static handles, filled on first use. Because the handle is tested on
// every call, a camera that has been destroyed is replaced by a new one the next time somebody
// asks.
Camera* sharedCamera(Handle<Camera>& slot, float depth, const char* layer, const char* name) {
    if (!slot)
        slot = PanelCommon::NewUICamera(PanelCommon::defaultUIWidth, PanelCommon::defaultUIHeight, depth,
                                        Layers::mask(layer), name);
    return slot.get();
}
} // namespace

// Only settings are copied. The canvas, camera, tools, block and controller handles stay empty, so
// awake on the copy builds its own set instead of driving the template's.
PanelCommon::PanelCommon(const PanelCommon& other)
    : Component(other), showBackground(other.showBackground), backgroundAlpha(other.backgroundAlpha),
      showAnimTime(other.showAnimTime), hideAnimTime(other.hideAnimTime), showDefaultFadeIn(other.showDefaultFadeIn),
      showAnimCurve(other.showAnimCurve), hideAnimCurve(other.hideAnimCurve), uiSecondLayer(other.uiSecondLayer),
      m_layer(other.m_layer) {}

// The "layer" entry writes m_layer directly and does not go through setLayer; awake is what
// carries such a value to the canvas.
void PanelCommon::Describe(TypeBuilder<PanelCommon>& t) {
    t.field("showBackground", &PanelCommon::showBackground)
        .field("backgroundAlpha", &PanelCommon::backgroundAlpha)
        .field("showAnimTime", &PanelCommon::showAnimTime)
        .field("hideAnimTime", &PanelCommon::hideAnimTime)
        .field("showDefaultFadeIn", &PanelCommon::showDefaultFadeIn)
        .field("showAnimCurve", &PanelCommon::showAnimCurve)
        .field("hideAnimCurve", &PanelCommon::hideAnimCurve)
        .field("uiSecondLayer", &PanelCommon::uiSecondLayer)
        .field("layer", &PanelCommon::m_layer)
        .method("GoBack", &PanelCommon::GoBack);
}

Canvas* PanelCommon::UICanvas() const { return m_UICanvas.get(); }
Canvas* PanelCommon::SecondUICanvas() const { return m_SecondUICanvas.get(); }
SceneObject* PanelCommon::BlackBG() const { return m_BlackBG.get(); }
ViewController* PanelCommon::Controller() const { return m_Controller.get(); }

// ---- cameras and canvases ----

Camera* PanelCommon::uiCamera() { return sharedCamera(s_UICam, uiCameraLayer, "UI", "UICamera"); }
void PanelCommon::setUiCamera(Camera* camera) { s_UICam = camera; }
Camera* PanelCommon::uiFXCamera() { return sharedCamera(s_UIFXCam, uiFXCameraLayer, "TransparentFX", "UIFXCamera"); }
void PanelCommon::setUiFXCamera(Camera* camera) { s_UIFXCam = camera; }

Camera* PanelCommon::NewUICamera(int screenWidth, int screenHeight, float depth, uint32_t layerMask,
                                 const std::string& name) {
    SceneObject* o = SceneObject::create(name);
    auto* cam = o->addComponent<Camera>();
    cam->orthographic = true;
    // Half the height in units, so the 1920 reference gives 960, and the position below centres
    // the camera on the reference at (540, 960).
    cam->orthographicSize = float(screenHeight / 2);
    o->transform().setPosition({float(screenWidth / 2), float(screenHeight / 2), 10.f});
    o->transform().setRotation(Quaternion(1, 0, 0, 0));
    cam->backgroundColor = Color{0, 0, 0, 1};
    // Clears depth but not colour, so what cameras of lower depth have drawn stays visible behind
    // the interface.
    cam->clearFlags = CameraClear::DepthOnly;
    cam->depth = depth;
    cam->cullingMask = layerMask;
    cam->isMain = false; // the game's own camera stays the main one
    return cam;
}

float PanelCommon::MatchWidthOrHeight(Vector2 screenSize) {
    // Matching width on a screen wider than 9:16 (a 16:10 window, a 3:4 tablet) would make
    // the reference taller than the screen; such screens match height.
    if (!(screenSize.y > 0)) return 0.f;
    // A 1080 x 2400 screen has ratio 0.45 and matches width (0); 1200 x 1920 has 0.625 and matches
    // height (1). A ratio equal to the reference matches width.
    return screenSize.x / screenSize.y <= kReferenceAspect ? 0.f : 1.f;
}

void PanelCommon::InitUICanvas(Canvas* canvas, Camera* worldCam, int screenWidth, int screenHeight) {
    if (!canvas) return;
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = worldCam;
    canvas->gameObject()->setLayer(Layers::nameToLayer("UI"));
    SceneObject* o = canvas->gameObject();
    CanvasScaler* scaler = o->getComponent<CanvasScaler>();
    // A scaler authored on the canvas object is reused, but its mode, reference and match are
    // overwritten.
    if (!scaler) scaler = o->addComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {float(screenWidth), float(screenHeight)};
    const UiSystem* ui = UiSystem::tryCurrent();
    // The match is worked out once, when the canvas is set up. Without a running UiSystem the
    // reference size stands in for the screen, which for 1080 x 1920 gives 0.
    scaler->matchWidthOrHeight = MatchWidthOrHeight(ui ? ui->screenSize() : Vector2(screenWidth, screenHeight));
}

// ---- life ----

ZUIAnimTools* PanelCommon::MZuiAnimTools() {
    // Looked up on demand, since a fade may be asked for before awake has run. Tools already on
    // the object are preferred to adding a second component.
    if (!m_Tools) {
        ZUIAnimTools* own = gameObject()->getComponent<ZUIAnimTools>();
        m_Tools = own ? own : gameObject()->addComponent<ZUIAnimTools>();
    }
    return m_Tools.get();
}

// Overrides must call this before using UICanvas(), which is null until then.
void PanelCommon::awake() {
    MZuiAnimTools();
    Canvas* canvas = gameObject()->getComponent<Canvas>();
    m_UICanvas = canvas ? canvas : gameObject()->addComponent<Canvas>();
    InitUICanvas(m_UICanvas.get(), uiCamera(), defaultUIWidth, defaultUIHeight);
    // Applies a layer that was set while there was no canvas to receive it.
    m_UICanvas->sortingOrder = m_layer;
    if (uiSecondLayer) CreateSecondLayer();
    if (showBackground) CreateBackground();
}

void PanelCommon::CreateSecondLayer() {
    // Depth 7 puts this camera after the shared ones at 5 and 6, so the second layer is drawn over
    // the panels.
    Camera* cam = NewUICamera(defaultUIWidth, defaultUIHeight, secondUICameraLayer, Layers::mask("UI"),
                              "SecondLayerUICamera");
    secondLayerUICam = cam;
    SceneObject* layer = SceneObject::create("SecondLayer");
    layer->addComponent<RectTransform>();
    auto* canvas = layer->addComponent<Canvas>();
    InitUICanvas(canvas, cam, defaultUIWidth, defaultUIHeight);
    canvas->sortingOrder = secondLayerSortingOrder;
    m_SecondUICanvas = canvas;
    // The authored object leaves the panel's tree for the new canvas. Its old world placement is
    // not kept, as stretch sets the rectangle anew.
    uiSecondLayer->transform().setParent(&layer->transform(), false);
    stretch(uiSecondLayer.get());
}

void PanelCommon::start() {
    if (showDefaultFadeIn) {
        // Must come before PlayShowAnim, which sets the alphas to 0; captured afterwards, the fade
        // would return to 0 and the panel would stay invisible.
        CaptureAlphas();
        PlayShowAnim();
    }
    // The second layer follows its display's object (or the panel's parent) so it goes with it.
    Transform* home = m_Controller ? &m_Controller->transform() : transform().parent();
    // Moved with world placement kept. The home is chosen once, so a controller has to be set
    // before start to be the one followed.
    if (secondLayerUICam) secondLayerUICam->transform().setParent(home, true);
    if (m_SecondUICanvas) m_SecondUICanvas->transform().setParent(home, true);
}

void PanelCommon::onDisable() {
    // The second canvas is not a child of the panel, so it would stay on screen when the panel is
    // disabled.
    if (m_SecondUICanvas) m_SecondUICanvas->gameObject()->setActive(false);
}

void PanelCommon::onDestroy() {
    // The camera and canvas hang under the panel's home and would outlive the panel if not
    // destroyed here. The shared cameras are left alone because other panels use them.
    if (Camera* cam = secondLayerUICam.get()) {
        cam->setEnabled(false);
        cam->gameObject()->destroy();
    }
    if (m_SecondUICanvas) m_SecondUICanvas->gameObject()->destroy();
}

void PanelCommon::CreateBackground() {
    SceneObject* bg = nullptr;
    if (auto dim = ResourceManager::LoadPrefab(dimPath)) bg = dim->instantiate(&transform());
    else GameDebug::LogError(std::string("PanelCommon: no dim template \"") + dimPath + "\"; a plain one stands in");
    if (!bg) bg = SceneObject::create("Dim", &transform());
    SceneObject* parent = gameObject()->parent();
    // The dim takes the layer of the panel's parent object, or "UI" when the panel sits at the
    // scene root.
    bg->setLayer(parent ? parent->layer() : Layers::nameToLayer("UI"));
    bg->transform().setAsFirstSibling();
    // In the canvas plane: drawn first, it lies behind the rest, and an overlay canvas clips
    // anything off its plane.
    stretch(bg);
    rectOf(bg)->setAnchoredPosition3D({0, 0, 0});
    Image* image = bg->getComponent<Image>();
    if (!image) {
        image = bg->addComponent<Image>();
        // Only a dim without an Image gets this colour; an authored one keeps its own red, green
        // and blue. The alpha of 1 is replaced by backgroundAlpha just below.
        image->setColor(kDimColor);
    }
    Color color = image->color();
    color.a = backgroundAlpha;
    image->setColor(color);
    m_BlackBG = bg;
}

// ---- fades ----

void PanelCommon::CaptureAlphas() { ZUIAnimTools::GetImgTxtAlpha(&transform(), m_ImgAlphas, m_TextAlphas, m_RawImgAlphas); }

// Fades from 0 to the alphas in the three captured lists. A caller that plays this with
// showDefaultFadeIn off has to run CaptureAlphas first, as start then leaves the lists empty.
void PanelCommon::PlayShowAnim() {
    ZUIAnimTools* tools = MZuiAnimTools();
    if (!tools) return;
    tools->InitCurve(showAnimCurve);
    tools->SetImgTxtAlpha(&transform(), 0);
    // The panel may be destroyed while the fade runs, so the callback holds a handle and checks it
    // instead of using a bare this.
    Handle<PanelCommon> self(this);
    tools->UIAlpha(&transform(), m_ImgAlphas, m_TextAlphas, m_RawImgAlphas, showAnimTime, [self] {
        if (self) self->OnShowAnimEnd();
    });
}

// Fades to one common alpha of 0, so it needs no captured lists. When it returns early,
// OnHideAnimEnd is not called from here.
void PanelCommon::PlayHideAnim() {
    ZUIAnimTools* tools = MZuiAnimTools();
    if (!tools || !gameObject()->getComponent<RectTransform>()) return;
    tools->InitCurve(hideAnimCurve);
    Handle<PanelCommon> self(this);
    tools->UIAlpha(&transform(), 0.f, hideAnimTime, [self] {
        if (self) self->OnHideAnimEnd();
    });
}

// ---- sorting and input ----

void PanelCommon::setLayer(int value) {
    m_layer = value;
    if (m_UICanvas) m_UICanvas->sortingOrder = value;
}

void PanelCommon::SetViewController(ViewController* controller) {
    m_Controller = controller;
    // Clearing the controller keeps the current sorting order, as does a controller outside a
    // stack. Inside one the index is read at this moment only: index 3 gives sorting order 3 until
    // setLayer runs again.
    if (!controller) return;
    if (ViewControllerNav* nav = controller->parentNav()) setLayer(nav->GetIndex(controller));
}

void PanelCommon::BlockInteract() {
    // One block at a time; calls do not nest, so a single ReleaseBlock undoes several
    // BlockInteract calls.
    if (m_BlockEventUI) return;
    SceneObject* block = SceneObject::create("Block", &transform());
    block->setLayer(gameObject()->layer());
    stretch(block);
    auto* text = block->addComponent<Text>();
    // A Text with nothing written in it draws nothing yet still takes part in raycasts, which is
    // what stops the touches.
    text->raycastTarget = true;
    m_BlockEventUI = text;
    block->transform().setAsLastSibling();
}

void PanelCommon::ReleaseBlock() {
    if (Text* text = m_BlockEventUI.get()) text->gameObject()->destroy();
    // Emptied at once so that a BlockInteract right after this makes a new block.
    m_BlockEventUI.reset();
}

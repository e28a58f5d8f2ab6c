/*
 * Registers a canvas with the UI system while it is enabled, and works out its scale, camera, sort
 * order and place from the enabled canvases above it. Scale and camera come from the topmost one,
 * so a nested canvas follows its root. Enabling a root also places it at once: its rect is sized
 * in canvas units, then its transform is set from the scale or from the camera's view.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace vr {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::overrideSorting)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance);
}

void Canvas::onEnable() {
    if (auto* ui = UiSystem::tryCurrent()) ui->addCanvas(this);
    if (isRootCanvas())
        if (auto* ui = UiSystem::tryCurrent()) placeOnScreen(ui->screenSize());
}

void Canvas::onDisable() {
    if (auto* ui = UiSystem::tryCurrent()) ui->removeCanvas(this);
}

bool Canvas::isRootCanvas() const {
    // Disabled canvases above do not count, so a nested canvas becomes a root when those over it
    // are switched off.
    for (SceneObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = UiComponents::exact<Canvas>(*p); c && c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // No early exit: the last match on the way up is the topmost.
    for (SceneObject* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = UiComponents::exact<Canvas>(*p); c && c->isActiveAndEnabled()) root = c;
    return root;
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    SceneObject* p = gameObject()->parent();
    Canvas* parent = p ? p->getComponentInParent<Canvas>() : nullptr;
    return parent ? parent->effectiveSortingOrder() : sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    // Only the root's scaler is read; one on a nested canvas has no effect here.
    const CanvasScaler* scaler = UiComponents::exact<CanvasScaler>(*root->gameObject());
    if (!scaler || !scaler->isActiveAndEnabled()) return 1.f;
    const UiSystem* ui = UiSystem::tryCurrent();
    // Without a UI system a 540x960 screen is assumed, which gives 0.5 with the scaler's default
    // fields.
    return scaler->computeScale(ui ? ui->screenSize() : Vector2(540.f, 960.f));
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    return root->worldCamera.get();
}

RectTransform* Canvas::rectTransform() const {
    SceneObject* o = gameObject();
    if (auto* r = UiComponents::exact<RectTransform>(*o)) return r;
    // Added on first need, so this const call can change the object.
    return o->addComponent<RectTransform>();
}

void Canvas::placeOnScreen(Vector2 screen) {
    RectTransform* rt = rectTransform();
    const float scale = scaleFactor();
    rt->setAnchors(Vector2(0.5f), Vector2(0.5f));
    rt->setPivot(Vector2(0.5f));
    // Pixels to canvas units: a 1080x1920 screen at scale 0.5 gives 2160x3840.
    const Vector2 size = screen / scale;
    if (rt->sizeDelta() != size) rt->setSizeDelta(size);
    Transform& t = gameObject()->transform();
    Vector3 position(screen.x * 0.5f, screen.y * 0.5f, 0.f);
    Quaternion rotation(1, 0, 0, 0);
    float worldScale = scale;
    if (Camera* cam = eventCamera()) {
        // Fit the canvas to the view at planeDistance.
        const Transform& ct = cam->gameObject()->transform();
        rotation = ct.rotation();
        position = ct.position() + ct.forward() * planeDistance;
        // Height of the view at the canvas plane. With perspective it grows with planeDistance:
        // 100 units at 60 degrees gives about 115.5, so a canvas 1920 units high is scaled by
        // about 0.06. An orthographic view has the same height at any distance.
        const float viewHeight = cam->orthographic
                                     ? 2.f * cam->orthographicSize
                                     : 2.f * planeDistance * std::tan(cam->fieldOfView * 0.5f * math::kDeg2Rad);
        worldScale = size.y > 0 ? viewHeight / size.y : 1.f;
    }
    if (t.position() != position) t.setPosition(position);
    if (t.rotation() != rotation) t.setRotation(rotation);
    const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1.f);
    // Divides the parent's scale out, so the world scale comes out right: 0.5 under a parent
    // scaled by 2 needs a local 0.25. A zero parent scale cannot be divided out and is skipped.
    auto over = [&](float s) { return s == 0.f ? worldScale : worldScale / s; };
    const Vector3 local(over(parentScale.x), over(parentScale.y), over(parentScale.z));
    if (t.localScale() != local) t.setLocalScale(local);
}

VR_REGISTER_COMPONENT(Canvas);

} // namespace vr

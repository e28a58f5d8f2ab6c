#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace vr {

class Camera;
class Canvas;
class Graphic;
class SceneObject;

// One graphic under a screen point.
struct RaycastResult {
    Handle<SceneObject> gameObject;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;
    Handle<Camera> camera;    // the canvas's event camera (empty for overlay)
    int sortingOrder = 0;
    int depth = 0;            // draw order inside its canvas
    Vector2 screenPosition{0.f};
    Vector3 worldPosition{0.f};
    bool valid() const { return bool(gameObject); }
};

// What a pointer handler is told. Positions are screen pixels, (0,0) bottom-left.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position{0.f};
    Vector2 delta{0.f};          // since the pointer's previous event
    Vector2 pressPosition{0.f};
    Handle<Camera> pressEventCamera;
    Handle<Camera> enterEventCamera;
    Handle<SceneObject> pointerEnter;     // what the pointer is over
    Handle<SceneObject> pointerPress;     // the press handler (cleared when a drag takes over)
    Handle<SceneObject> rawPointerPress;  // what was hit on press
    Handle<SceneObject> pointerDrag;      // the drag handler
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool touch = false;
    int clickCount = 0;
    double clickTime = 0;
    // Set by a handler that consumed the event.
    bool used = false;
};

} // namespace vr

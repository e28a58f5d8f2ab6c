#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace vr {

class Camera;

// The root of a UI tree. Root canvases fill the screen: overlay ones in pixel space (world
// units are screen pixels, y up), camera ones on a plane `planeDistance` in front of their
// camera. Canvases are drawn and hit by their integer sort order; a nested canvas shares its
// parent's order unless it overrides it.
class Canvas : public Component {
    VR_COMPONENT(Canvas, Component)
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    static void Describe(TypeBuilder<Canvas>& t);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    Handle<Camera> worldCamera;
    float planeDistance = 100.f;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The order this canvas draws and is hit with.
    int effectiveSortingOrder() const;
    // Nested canvases that keep their parent's order are drawn as part of it.
    bool drawsSeparately() const { return isRootCanvas() || overrideSorting; }
    // Canvas units -> screen pixels (from the root's CanvasScaler; 1 without one).
    float scaleFactor() const;
    // The camera that sees this canvas (null for overlay, or a camera canvas without camera).
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Places a root canvas over the screen (size from the screen and scaler).
    void placeOnScreen(Vector2 screenSize);

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace vr

VR_ENUM_NAMES(vr::Canvas::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera");

#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {

class Canvas;
class EventSystem;
class Engine;
class SceneObject;
class RectTransform;
class Renderer;

// The UI's part of the frame: feeds this frame's pointer events to the scene's event system
// (step 1), lays out every canvas and submits its drawing before the renderer draws (step 6).
class UiSystem : public EngineSystem {
public:
    static constexpr int kOrder = 90; // before the renderer (100)

    explicit UiSystem(Engine& engine) : engine_(engine) {}
    ~UiSystem() override;
    static UiSystem* tryCurrent();

    // Drawable size in pixels (the renderer's; 540x960 without one).
    Vector2 screenSize() const;

    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    // Canvases that draw on their own (roots and sort overrides), bottom first: camera canvases
    // by camera depth then order, overlay canvases above them by order.
    std::vector<Canvas*> sortedCanvases() const;

    // The scene's event system: the first enabled one (a second logs a warning).
    EventSystem* eventSystem() const;
    void addEventSystem(EventSystem* events);
    void removeEventSystem(EventSystem* events);

    // Places root canvases and runs the layout of every active rect (groups, fitters).
    void layout();
    // Builds the draw commands of every canvas and hands them to the renderer.
    void submitDrawing();

    void onInput() override;
    void onRender() override;

private:
    // Asked by every text every frame (through the canvas scale): found once, since an engine
    // keeps its systems until it ends.
    Renderer* renderer() const;

    Engine& engine_;
    mutable Renderer* renderer_ = nullptr;
    std::vector<Handle<Canvas>> canvases_;
    Handle<EventSystem> eventSystem_;
};

} // namespace vr

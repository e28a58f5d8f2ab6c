#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDraw.h"

namespace vr {

class Engine;
class Camera;
class RenderBackend;
class DrawListBuilder;
class Light;
class Texture;

// Systems with a lower order run their onRender first: the UI submits there (or in late
// update) to be drawn in the same frame.
constexpr int kRenderSystemOrder = 100;

struct RenderStats {
    int drawCalls = 0;   // 3D batches + UI commands + shadow passes
    int uiDrawCalls = 0;
    int instances = 0;   // objects drawn (after culling)
    int culled = 0;      // renderers skipped by frustum or layer
    int triangles = 0;
    int vertices = 0;       // mesh vertices sent to the camera passes (instances included)
    int shadowVertices = 0; // the same for the shadow pass
    int cameras = 0;
    double cpuMilliseconds = 0; // time spent building and submitting the frame
};

// The front the game and the other engine modules use. It draws every camera in depth order
// with the GL backend when a window exists; headless runs use the null backend and draw
// nothing (the game code is the same).
class Renderer : public EngineSystem {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // The renderer of the running engine; null when there is none.
    static Renderer* tryCurrent();
    // Throws std::logic_error when there is none.
    static Renderer& current();

    // Pixels of the drawable area (the window's, or 540x960 headless unless changed).
    int screenWidth() const;
    int screenHeight() const;
    void setHeadlessScreenSize(int width, int height);

    RenderSettings& settings() { return settings_; }

    // Queued for this frame's UI pass (see UiDraw.h); the queue empties after every frame.
    void submitUi(UiDrawCommand command);
    const std::vector<UiDrawCommand>& pendingUi() const { return ui_; }

    // Writes the next drawn frame as PNG to `path` (no-op with an error headless).
    void requestScreenshot(std::string path);

    const RenderStats& stats() const { return stats_; }
    const char* backendName() const;
    bool hasGpu() const;

    // Culls and batches what `camera` sees (the CPU half of a frame; tests and benchmarks).
    DrawList buildDrawList(const Camera& camera) const;
    // The order a frame draws `cameras` in (depth order, as Camera::allCameras gives it):
    // off-screen targets first, so screen cameras can show what they drew this frame. A
    // camera is left out when a later one clears its whole target to a colour: nothing it
    // drew would show.
    static std::vector<Camera*> drawOrder(std::vector<Camera*> cameras);
    // Draws one frame now, whatever the engine mode (benchmarks).
    void renderFrame();

    void onRender() override;
    void onEndFrame() override;

private:
    void ensureBackend();
    void drawCamera(const DrawListBuilder& builder, const Camera& camera, const Light* light);
    void capture(int width, int height);

    Engine& engine_;
    RenderSettings settings_;
    std::vector<UiDrawCommand> ui_;
    std::unique_ptr<RenderBackend> backend_;
    RenderStats stats_;
    int headlessWidth_ = 540;
    int headlessHeight_ = 960;
    bool glFailed_ = false;
    bool warnedNoWindow_ = false;
    std::shared_ptr<Texture> particleSprite_;
};

} // namespace vr

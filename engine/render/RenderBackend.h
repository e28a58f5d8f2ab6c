#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDraw.h"

namespace vr {

struct LightInfo {
    bool present = false;
    Vector3 direction{0, -1, 0};
    Color color;
    float intensity = 1;
    bool shadows = false;
    float shadowStrength = 0;
    Matrix4 viewProjection{1.f}; // world -> shadow map clip space
};

// Camera-facing particle quads of one system, already in world space.
struct ParticleDraw {
    std::shared_ptr<Texture> texture; // null: the soft round sprite
    BlendMode blend = BlendMode::Alpha;
    std::vector<UiVertex> triangles;
};

// Everything one camera draws.
struct CameraPass {
    RenderTexture* target = nullptr; // null: the screen
    int viewport[4] = {0, 0, 1, 1};  // pixels of the target
    CameraClear clear = CameraClear::SolidColor;
    Color clearColor;
    bool sky = false;
    Matrix4 view{1.f}, projection{1.f}, viewProjection{1.f};
    Vector3 cameraPosition{0.f};
    const DrawList* list = nullptr;
    std::vector<ParticleDraw> particles;
    LightInfo light;
    const RenderSettings* settings = nullptr;
};

// What the renderer front needs from a graphics API.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool hasGpu() const = 0;
    virtual void beginFrame(int width, int height, Color clear) = 0;
    virtual void drawCamera(const CameraPass& pass, RenderStats& stats) = 0;
    virtual void drawUi(const std::vector<UiDrawCommand>& commands, int width, int height, RenderStats& stats) = 0;
    // The screen as drawn so far, RGBA8 rows bottom-up; false when there is nothing to read.
    virtual bool readPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;
    // Copies `target` as every camera left it this frame into its pixels and clears its
    // readBackRequested.
    virtual void readBack(RenderTexture& target) = 0;
};

} // namespace vr

#pragma once
#include <epoxy/gl.h>

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/RenderBackend.h"

namespace vr {

// OpenGL 3.3 core or ES 3.0: instanced lit/unlit meshes, a shadow map for the light, sky
// gradient, particles and the UI pass (plain, or with the highlight band). Needs the window's
// context current.
class GlBackend : public RenderBackend {
public:
    // Null (after one error) when the context is too old or a shader fails.
    static std::unique_ptr<GlBackend> create();
    ~GlBackend() override;

    const char* name() const override { return "gl"; }
    bool hasGpu() const override { return true; }
    void beginFrame(int width, int height, Color clear) override;
    void drawCamera(const CameraPass& pass, RenderStats& stats) override;
    void drawUi(const std::vector<UiDrawCommand>& commands, int width, int height, RenderStats& stats) override;
    bool readPixels(int width, int height, std::vector<uint8_t>& rgba) override;
    void readBack(RenderTexture& target) override;

private:
    GlBackend() = default;
    bool init();
    void bindTarget(const CameraPass& pass);
    void shadowPass(const CameraPass& pass, RenderStats& stats);
    void drawSky(const CameraPass& pass);
    GlProgram& uiProgram(UiShader shader);
    // The lit shader compiled for one set of features (null when it does not compile):
    // software rasterisers run both sides of every branch, so unused features cost there.
    // kParticles takes world-space quads (position, uv, colour) instead of instances: the
    // particles are its unlit, textured variant, so they fog like everything else.
    static constexpr unsigned kLit = 1, kShadows = 2, kTexture = 4, kRim = 8, kGloss = 16, kFogShift = 5;
    static constexpr unsigned kParticles = 1u << 7;
    static constexpr size_t kLitVariants = 2u * kParticles; // fog: off, linear, exp, exp2
    GlProgram* litProgram(unsigned features);
    void setPassUniforms(GlProgram& program, const CameraPass& pass);
    // Batches [begin, end) of the pass, whose instances sit at `offsets` in the current buffer.
    void drawBatches(const CameraPass& pass, const std::vector<size_t>& offsets, size_t begin, size_t end,
                     RenderStats& stats);
    void drawParticles(const CameraPass& pass, RenderStats& stats);
    // Uploads the instances of `batches` and returns each batch's byte offset.
    std::vector<size_t> uploadInstances(const std::vector<DrawBatch>& batches);
    void bindMesh(const Mesh& mesh, size_t instanceOffset);
    void bindTexture(const Texture* texture, GLenum unit);
    void setBlend(BlendMode mode);
    void drawTriangles(const std::vector<UiVertex>& vertices);
    // Streamed data goes to the next buffer of a ring, so a new upload never waits for draws
    // still reading the previous one.
    GLuint nextInstanceBuffer();
    GLuint nextStreamBuffer();

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // read by uploaded resources
    std::string prefix_;
    std::array<GlProgram, kLitVariants> litVariants_;
    std::bitset<kLitVariants> litFailed_;
    GlProgram depth_, sprite_, highlight_, mask_, sky_;
    GLuint emptyVao_ = 0;
    static constexpr int kRing = 8;
    GLuint instanceBuffers_[kRing] = {};
    GLuint streamBuffers_[kRing] = {};
    int instanceNext_ = 0, streamNext_ = 0;
    GLuint instanceBuffer_ = 0; // the one the current batches read
    GLuint streamVao_ = 0;
    GLuint white_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 1024;
    int width_ = 0, height_ = 0;
};

} // namespace vr

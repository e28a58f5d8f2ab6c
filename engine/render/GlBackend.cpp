/*
 * Draws the CPU-built lists with OpenGL or OpenGL ES. create() checks the context and init()
 * builds the shaders and shared objects; then beginFrame() clears the screen, drawCamera() draws
 * one camera's shadows, batches, sky and particles, and drawUi() draws on top. Meshes and textures
 * are uploaded when first bound and again when their version changes; their GL objects hang on the
 * mesh or texture, tagged with alive_ so that another backend won't use them. GL state carries
 * over between passes, so the ones that clear first turn depth writes on, because clears obey the
 * depth mask.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GlShaders.h"

namespace vr {
namespace {

// What a mesh or texture holds once uploaded; stale once its backend is gone.
struct GlMesh : GpuResource {
    // Follows the backend's alive_. After that expires, the destructor must not delete ids that
    // may belong to something else in a newer context.
    std::weak_ptr<bool> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    ~GlMesh() override {
        if (owner.lock()) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ibo);
        }
    }
};

struct GlTexture : GpuResource {
    std::weak_ptr<bool> owner;
    // fbo and depth stay 0 for plain textures; bindTarget() fills them for render targets, depth
    // only when the target asks for it.
    GLuint texture = 0, fbo = 0, depth = 0;
    int width = 0, height = 0;
    ~GlTexture() override {
        if (owner.lock()) {
            glDeleteTextures(1, &texture);
            if (fbo) glDeleteFramebuffers(1, &fbo);
            if (depth) glDeleteRenderbuffers(1, &depth);
        }
    }
};

// One instance as it lies in the buffer: 29 floats, 116 bytes, with no padding. bindMesh() takes
// its offsets and stride from this struct, so a new field needs a slot there too.
struct InstanceData {
    float model[16];
    float normal[9];
    float color[4];
};

// Matrices take one attribute slot per column: the model fills 4 to 7, the normal matrix 8 to 10,
// and colour takes 11. Slots 0 to 3 belong to the mesh's own vertices.
constexpr GLuint kModelSlot = 4, kNormalSlot = 8, kColorSlot = 11;

// Null when the resource is missing, of another kind, or made by another backend; callers then
// create a fresh one or treat it as not drawn yet.
template <class T>
T* ownResource(const std::unique_ptr<GpuResource>& gpu, const std::shared_ptr<bool>& owner) {
    auto* r = dynamic_cast<T*>(gpu.get());
    return r && r->owner.lock() == owner ? r : nullptr;
}

void setColor(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void setVec3(GLint location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }
void setMatrix(GLint location, const Matrix4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

Vector3 rgb(const Color& c, float scale = 1.f) { return Vector3(c.r, c.g, c.b) * scale; }

// The band runs at `angle` degrees; its axis points across it, so -1 .. 1 along the axis
// sweeps from the top-left of the uvs to the bottom-right for 45.
void setHighlight(GlProgram& p, const UiEffect& e) {
    const float a = glm::radians(e.angle);
    glUniform2f(p.uniform("uBandAxis"), std::sin(a), -std::cos(a));
    // The range is halved into a reach on either side of the centre: 0.4 becomes 0.2. A soft edge
    // of zero is raised to 0.0001.
    glUniform3f(p.uniform("uBand"), e.centerOffset, 0.5f * e.range, std::max(e.soft, 1e-4f));
    glUniform4f(p.uniform("uRect"), e.screenRect.x, e.screenRect.y, e.screenRect.z, e.screenRect.w);
}

void setMask(GlProgram& p, const UiEffect& e) {
    glUniform4f(p.uniform("uHole"), e.hole.x, e.hole.y, e.hole.z, e.hole.w);
    glUniform1i(p.uniform("uRectHole"), e.shader == UiShader::MaskRect ? 1 : 0);
}

} // namespace

GlProgram& GlBackend::uiProgram(UiShader shader) {
    switch (shader) {
    case UiShader::Highlight: return highlight_;
    case UiShader::MaskCircle:
    case UiShader::MaskRect: return mask_;
    case UiShader::Default: break;
    }
    return sprite_;
}

std::unique_ptr<GlBackend> GlBackend::create() {
    // The shaders are GLSL 3.30 core or GLSL ES 3.00.
    const bool desktop = epoxy_is_desktop_gl();
    // epoxy reports versions as ten times the major number plus the minor, so 33 is 3.3 and a 2.1
    // context is refused. A GL context must be current before this runs.
    if (epoxy_gl_version() < (desktop ? 33 : 30)) {
        Log::error(std::string("Rendering needs OpenGL ") + (desktop ? "3.3" : "ES 3.0") + "; this context offers " +
                   std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
                   ". Drawing nothing.");
        return nullptr;
    }
    std::unique_ptr<GlBackend> backend(new GlBackend());
    if (!backend->init()) return nullptr;
    return backend;
}

bool GlBackend::init() {
    const char* prefix = epoxy_is_desktop_gl() ? GlShaders::desktopPrefix : GlShaders::esPrefix;
    // Set before the first litProgram() call, which puts this prefix ahead of its defines.
    prefix_ = prefix;
    // The richest lit variant proves the shaders compile here; the others follow on first use.
    if (!litProgram(kLit | kShadows | kTexture | kRim | kGloss | (3u << kFogShift)) ||
        !litProgram(kParticles | kTexture | (3u << kFogShift)) ||
        !depth_.build("depth", prefix, GlShaders::depthVertex, GlShaders::depthFragment) ||
        !sprite_.build("sprite", prefix, GlShaders::spriteVertex, GlShaders::spriteFragment) ||
        !highlight_.build("ui highlight", prefix, GlShaders::spriteVertex, GlShaders::highlightFragment) ||
        !mask_.build("ui mask", prefix, GlShaders::spriteVertex, GlShaders::maskFragment) ||
        !sky_.build("sky", prefix, GlShaders::skyVertex, GlShaders::skyFragment))
        return false;
    // A core profile refuses to draw without a bound vertex array, even for the sky, which is
    // drawn with no vertex attributes.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(kRing, instanceBuffers_);
    glGenBuffers(kRing, streamBuffers_);
    glGenVertexArrays(1, &streamVao_);
    glBindVertexArray(streamVao_);
    // The slots match the mesh layout; slot 1, the normal, stays off because UI vertices carry
    // none.
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glBindVertexArray(0);

    // This single white pixel is bound where there is no texture, so a shader that samples one
    // reads plain white.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, sampling returns the result of a depth test, and linear filtering
    // blends neighbouring results into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so colour drawing and reading are switched off.
    // glDrawBuffers is used because OpenGL ES has no glDrawBuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::error("Rendering: the shadow map framebuffer is incomplete. Drawing nothing.");
        return false;
    }
    Log::info(std::string("Rendering with ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

GlBackend::~GlBackend() {
    // Without a context (the window closed first) the driver already freed everything.
    if (!Window::current()) {
        for (GlProgram& p : litVariants_) p.abandon();
        depth_.abandon();
        sprite_.abandon();
        highlight_.abandon();
        mask_.abandon();
        sky_.abandon();
        // Returning here skips the glDelete calls, which need a current context.
        return;
    }
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(kRing, instanceBuffers_);
    glDeleteBuffers(kRing, streamBuffers_);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteFramebuffers(1, &shadowFbo_);
}

void GlBackend::beginFrame(int width, int height, Color clear) {
    width_ = width;
    height_ = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Clears are cut by the scissor and the depth mask, so both are reset before glClear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CW); // our meshes wind clockwise in a left-handed world
}

// Binds the pass's framebuffer and clears the camera's part of it. A render target gets its GL
// objects here the first time, and new ones when its size changes; the old ones are deleted as the
// unique_ptr is replaced.
void GlBackend::bindTarget(const CameraPass& pass) {
    GLuint fbo = 0;
    if (RenderTexture* target = pass.target) {
        auto* t = ownResource<GlTexture>(target->gpu, alive_);
        if (!t || t->width != target->width() || t->height != target->height()) {
            auto made = std::make_unique<GlTexture>();
            made->owner = alive_;
            made->width = target->width();
            made->height = target->height();
            glGenTextures(1, &made->texture);
            glBindTexture(GL_TEXTURE_2D, made->texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, made->width, made->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenFramebuffers(1, &made->fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, made->fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->texture, 0);
            if (target->hasDepth()) {
                glGenRenderbuffers(1, &made->depth);
                glBindRenderbuffer(GL_RENDERBUFFER, made->depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, made->width, made->height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made->depth);
            }
            t = made.get();
            target->gpu = std::move(made);
            target->gpuVersion = target->version();
        }
        fbo = t->fbo;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
    // glClear ignores the viewport, so the scissor is what keeps a camera with a small rect from
    // wiping the rest of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
    glDepthMask(GL_TRUE);
    // CameraClear::Nothing leaves this at 0 and keeps both colour and depth, so the camera is
    // tested against the depth of those drawn before it.
    GLbitfield clear = 0;
    if (pass.clear == CameraClear::SolidColor) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (pass.clear == CameraClear::DepthOnly) {
        clear = GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::drawCamera(const CameraPass& pass, RenderStats& stats) {
    // This comes first because it binds its own framebuffer and instance buffer; bindTarget() and
    // uploadInstances() then set those for the camera.
    if (pass.light.shadows) shadowPass(pass, stats);
    bindTarget(pass);
    // The sky goes between opaque and transparent batches: the depth test then skips every
    // pixel the scene already covers, which a software rasteriser would otherwise shade twice.
    const auto& batches = pass.list->batches;
    // Works because the list puts opaque batches ahead of blended ones. With no blended batch this
    // is the batch count, and the second drawBatches() returns at once.
    const size_t firstTransparent = size_t(
        std::find_if(batches.begin(), batches.end(), [](const DrawBatch& b) { return b.blended(); }) -
        batches.begin());
    // One upload serves both halves, so nothing may call uploadInstances() between them.
    const auto offsets = uploadInstances(batches);
    drawBatches(pass, offsets, 0, firstTransparent, stats);
    if (pass.sky) drawSky(pass);
    drawBatches(pass, offsets, firstTransparent, batches.size(), stats);
    drawParticles(pass, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::readBack(RenderTexture& target) {
    auto* t = ownResource<GlTexture>(target.gpu, alive_);
    // readBackRequested stays set on this path, so a later call can still meet the request.
    if (!t) return; // no camera drew it yet
    std::vector<uint8_t> pixels(size_t(t->width) * size_t(t->height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Keep the GPU copy: setPixels bumps the version, which must not trigger a re-create.
    target.setPixels(t->width, t->height, std::move(pixels));
    target.gpuVersion = target.version();
    target.readBackRequested = false;
}

// Packs the instances of all batches into one buffer and returns where each batch starts, in
// bytes: batches of 2 and 3 instances start at 0 and 232.
std::vector<size_t> GlBackend::uploadInstances(const std::vector<DrawBatch>& batches) {
    std::vector<InstanceData> data;
    std::vector<size_t> offsets;
    size_t total = 0;
    for (const auto& b : batches) total += b.instances.size();
    data.reserve(total);
    for (const auto& b : batches) {
        offsets.push_back(data.size() * sizeof(InstanceData));
        for (const auto& inst : b.instances) {
            InstanceData d;
            std::memcpy(d.model, glm::value_ptr(inst.model), sizeof d.model);
            // The inverse transpose keeps normals at right angles to a surface under uneven scale:
            // scaling x by 2 scales a normal's x by 0.5.
            const glm::mat3 n = glm::inverseTranspose(glm::mat3(inst.model));
            std::memcpy(d.normal, glm::value_ptr(n), sizeof d.normal);
            d.color[0] = inst.color.r;
            d.color[1] = inst.color.g;
            d.color[2] = inst.color.b;
            d.color[3] = inst.color.a;
            data.push_back(d);
        }
    }
    instanceBuffer_ = nextInstanceBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(InstanceData)), data.data(), GL_STREAM_DRAW);
    return offsets;
}

// Leaves the mesh's vertex array bound, with its instance attributes aimed at instanceOffset in
// the current instance buffer. uploadInstances() must run first, as it chooses and fills that
// buffer.
void GlBackend::bindMesh(const Mesh& mesh, size_t instanceOffset) {
    auto* m = ownResource<GlMesh>(mesh.gpu, alive_);
    if (!m || mesh.gpuVersion != mesh.version()) {
        if (!m) {
            auto made = std::make_unique<GlMesh>();
            made->owner = alive_;
            glGenVertexArrays(1, &made->vao);
            glGenBuffers(1, &made->vbo);
            glGenBuffers(1, &made->ibo);
            m = made.get();
            mesh.gpu = std::move(made);
        }
        // The vertex array records the attribute pointers and the index buffer binding, so it must
        // be bound before either is set; later draws need only bind it.
        glBindVertexArray(m->vao);
        glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(),
                     GL_STATIC_DRAW);
        const struct {
            GLuint slot;
            GLint size;
            size_t offset;
        } attributes[] = {{0, 3, offsetof(MeshVertex, position)},
                          {1, 3, offsetof(MeshVertex, normal)},
                          {2, 2, offsetof(MeshVertex, uv)},
                          {3, 4, offsetof(MeshVertex, color)}};
        for (const auto& a : attributes) {
            glEnableVertexAttribArray(a.slot);
            glVertexAttribPointer(a.slot, a.size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(a.offset));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        m->indexCount = GLsizei(mesh.indices.size());
        // Divisor 1 advances these attributes once per instance instead of once per vertex.
        for (GLuint slot = kModelSlot; slot <= kColorSlot; ++slot) {
            glEnableVertexAttribArray(slot);
            glVertexAttribDivisor(slot, 1);
        }
        mesh.gpuVersion = mesh.version();
    }
    glBindVertexArray(m->vao);
    // Re-aimed on every call, because the buffer changes with each upload and the offset with each
    // batch. GL 3.3 and ES 3.0 have no base-instance draw, so the pointers carry the offset. The
    // mesh's own attributes keep the buffer they were set with.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModelSlot + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(instanceOffset + offsetof(InstanceData, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kNormalSlot + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(instanceOffset + offsetof(InstanceData, normal) + c * 12));
    glVertexAttribPointer(kColorSlot, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(instanceOffset + offsetof(InstanceData, color)));
}

void GlBackend::bindTexture(const Texture* texture, GLenum unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    auto* t = ownResource<GlTexture>(texture->gpu, alive_);
    // Render targets skip the version check: the GPU holds their picture, and uploading CPU pixels
    // would overwrite it.
    if (texture->isRenderTarget()) {
        // Drawn by a camera earlier in the frame; nothing drawn yet reads as white.
        glBindTexture(GL_TEXTURE_2D, t ? t->texture : white_);
        return;
    }
    if (!t || texture->gpuVersion != texture->version()) {
        if (!t) {
            auto made = std::make_unique<GlTexture>();
            made->owner = alive_;
            glGenTextures(1, &made->texture);
            t = made.get();
            texture->gpu = std::move(made);
        }
        glBindTexture(GL_TEXTURE_2D, t->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // At the same size the storage is reused and only the pixels are replaced. A new GlTexture
        // starts at 0 by 0, so its first upload allocates through glTexImage2D.
        if (t->width == texture->width() && t->height == texture->height())
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->pixels().data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->pixels().data());
        t->width = texture->width();
        t->height = texture->height();
        const bool linear = texture->filter == TextureFilter::Linear;
        // Rebuilt after each upload, otherwise the smaller levels would still show the old
        // picture.
        if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        texture->mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                         : (linear ? GL_LINEAR : GL_NEAREST));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        texture->gpuVersion = texture->version();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, t->texture);
}

void GlBackend::setBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Opaque: glDisable(GL_BLEND); return;
    // Alpha has its own factors so an opaque target stays opaque: a half-transparent colour over
    // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75. That matters for
    // render textures sampled later.
    case BlendMode::Alpha: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    // Adds colour and leaves the target's alpha as it was.
    case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
    glEnable(GL_BLEND);
}

void GlBackend::shadowPass(const CameraPass& pass, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    // Cleared before the early return, so a light without casters doesn't show shadows left from
    // an earlier pass.
    glClear(GL_DEPTH_BUFFER_BIT);
    const auto& casters = pass.list->shadowCasters;
    if (casters.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, so lit surfaces don't shadow themselves through
    // rounding.
    glPolygonOffset(1.5f, 3.f);
    depth_.use();
    setMatrix(depth_.uniform("uViewProjection"), pass.light.viewProjection);
    const auto offsets = uploadInstances(casters);
    glCullFace(GL_BACK);
    for (size_t i = 0; i < casters.size(); ++i) {
        // Open meshes (planes, quads) cast from both sides; a solid's front faces are nearer
        // the light than its back ones, so skipping those leaves the same map at half the cost.
        if (casters[i].mesh->closed) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        bindMesh(*casters[i].mesh, offsets[i]);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(casters[i].mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(casters[i].instances.size()));
        stats.shadowVertices += int(casters[i].mesh->vertices.size() * casters[i].instances.size());
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::drawSky(const CameraPass& pass) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL); // at the far plane: only where nothing opaque was drawn
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    setMatrix(sky_.uniform("uInverseViewProjection"), glm::inverse(pass.viewProjection));
    setVec3(sky_.uniform("uCameraPosition"), pass.cameraPosition);
    setVec3(sky_.uniform("uSkyTop"), rgb(pass.settings->skyTop));
    setVec3(sky_.uniform("uSkyHorizon"), rgb(pass.settings->skyHorizon));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Returns the shader variant for a set of feature bits, building it on first use, or null if it
// doesn't build. A failure is remembered, so a broken variant isn't compiled and logged again for
// every batch.
GlProgram* GlBackend::litProgram(unsigned features) {
    GlProgram& program = litVariants_[features];
    if (program.id() || litFailed_[features]) return program.id() ? &program : nullptr;
    std::string defines = prefix_;
    // In bit order: bit 0 is LIT and bit 4 is GLOSS, so the feature constants must keep this
    // order. A value of 5 with no fog defines LIT and TEXTURE as 1 and SHADOWS, RIM, GLOSS and
    // FOG_MODE as 0.
    const char* names[] = {"LIT", "SHADOWS", "TEXTURE", "RIM", "GLOSS"};
    for (unsigned bit = 0; bit < 5; ++bit) defines += "#define " + std::string(names[bit]) + ((features >> bit) & 1 ? " 1\n" : " 0\n");
    defines += "#define FOG_MODE " + std::to_string((features >> kFogShift) & 3u) + "\n";
    const bool particles = features & kParticles;
    if (!program.build(particles ? "particles" : "lit", defines.c_str(),
                       particles ? GlShaders::particleVertex : GlShaders::litVertex, GlShaders::litFragment)) {
        litFailed_[features] = true; // logged by build; such batches are skipped
        return nullptr;
    }
    return &program;
}

// Sets what stays the same for a whole pass. The program must already be in use, since glUniform
// calls write to the current one.
void GlBackend::setPassUniforms(GlProgram& p, const CameraPass& pass) {
    const RenderSettings& s = *pass.settings;
    const LightInfo& light = pass.light;
    setMatrix(p.uniform("uViewProjection"), pass.viewProjection);
    setMatrix(p.uniform("uLightViewProjection"), light.viewProjection);
    setVec3(p.uniform("uCameraPosition"), pass.cameraPosition);
    setVec3(p.uniform("uLightDirection"), light.present ? light.direction : Vector3(0, -1, 0));
    // Without a light the colour is black, so the default direction above adds nothing and ambient
    // light remains.
    setVec3(p.uniform("uLightColor"), light.present ? rgb(light.color, light.intensity) : Vector3(0.f));
    setVec3(p.uniform("uAmbient"), rgb(s.ambientLight));
    glUniform1f(p.uniform("uShadowStrength"), light.shadowStrength);
    glUniform1f(p.uniform("uShadowTexel"), 1.f / float(shadowSize_));
    setColor(p.uniform("uFogColor"), s.fogColor);
    glUniform3f(p.uniform("uFog"), s.fogDensity, s.fogStartDistance, s.fogEndDistance);
    // Unit 0 is filled by bindTexture() before each draw, and unit 1 by drawBatches() with the
    // shadow map.
    glUniform1i(p.uniform("uMainTex"), 0);
    glUniform1i(p.uniform("uShadowMap"), 1);
}

// Draws batches from begin up to but not including end, picking a shader variant for each from its
// material, the light and the fog. offsets must come from uploadInstances() for the whole list, as
// both are indexed by the same i.
void GlBackend::drawBatches(const CameraPass& pass, const std::vector<size_t>& offsets, size_t begin, size_t end,
                            RenderStats& stats) {
    const auto& batches = pass.list->batches;
    if (begin >= end) return;
    const RenderSettings& s = *pass.settings;
    // 0 means no fog and the modes start at 1; with two bits in the feature set there is room for
    // three modes.
    const unsigned fog = s.fog ? unsigned(s.fogMode) + 1 : 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Programs get this pass's uniforms the first time they draw in it.
    std::bitset<kLitVariants> ready;
    GlProgram* current = nullptr;
    for (size_t i = begin; i < end; ++i) {
        const DrawBatch& b = batches[i];
        const Material& m = *b.material;
        const bool toon = m.preset() == ShaderPreset::Lit || m.preset() == ShaderPreset::Transparent;
        const bool lit = toon || m.preset() == ShaderPreset::Lambert;
        const Texture* texture = m.mainTexture().get();
        const Color rim = m.hasProperty("_RimColor") ? m.getColor("_RimColor") : Color{0, 0, 0, 0};
        const float gloss = m.hasProperty("_Glossiness") ? m.getFloat("_Glossiness") : 0.f;
        // Features that would add nothing are dropped, such as a rim with alpha 0 or a gloss of 0,
        // so simple materials get a cheaper shader. Lambert is lit but gets no toon shading and
        // receives no shadows.
        const unsigned features = (lit ? kLit : 0u) | (toon && pass.light.shadows && b.receiveShadows ? kShadows : 0u) |
                                  (texture ? kTexture : 0u) | (lit && rim.a > 0 ? kRim : 0u) |
                                  (lit && gloss > 0 ? kGloss : 0u) | (fog << kFogShift);
        GlProgram* program = litProgram(features);
        if (!program) continue;
        if (program != current) {
            program->use();
            current = program;
            // GL keeps uniform values in the program, so coming back to a variant later in this
            // call needs no second set. Each call starts with an empty set, as the camera may have
            // changed.
            if (!ready[features]) setPassUniforms(*program, pass);
            ready[features] = true;
        }
        // A fading batch has an opaque material, whose own mode would turn blending off, so it is
        // drawn as Alpha.
        setBlend(b.blended() ? (m.blendMode() == BlendMode::Opaque ? BlendMode::Alpha : m.blendMode()) : BlendMode::Opaque);
        // Blended surfaces don't write depth, or one could hide others that are drawn after it.
        glDepthMask(b.blended() ? GL_FALSE : GL_TRUE);
        bindTexture(texture, 0);
        setColor(program->uniform("uEmission"), m.hasProperty("_EmissionColor") ? m.getColor("_EmissionColor") : Color{0, 0, 0, 0});
        setColor(program->uniform("uRim"), rim);
        glUniform1f(program->uniform("uRimPower"), std::max(0.1f, m.hasProperty("_RimPower") ? m.getFloat("_RimPower") : 3.f));
        glUniform1f(program->uniform("uGloss"), gloss);
        setColor(program->uniform("uShadowColor"), toon ? m.getColor("_ShadowColor") : Color{0, 0, 0, 0});
        glUniform2f(program->uniform("uInnerGrow"), toon ? m.getFloat("_InnerGrowBright") : 0.f,
                    toon ? m.getFloat("_InnerGrowPow") : 1.f);
        glUniform1f(program->uniform("uBright"), toon ? m.getFloat("_Bright") : 1.f);
        glUniform1f(program->uniform("uToon"), toon ? 1.f : 0.f);
        const Vector4 st = m.mainTextureST();
        glUniform4f(program->uniform("uMainTexST"), st.x, st.y, st.z, st.w);
        bindMesh(*b.mesh, offsets[i]);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(b.mesh->indices.size()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.instances.size()));
        stats.vertices += int(b.mesh->vertices.size() * b.instances.size());
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Cycles through kRing buffers, so an upload needn't wait for the GPU to finish with the one just
// drawn from.
GLuint GlBackend::nextInstanceBuffer() {
    instanceNext_ = (instanceNext_ + 1) % kRing;
    return instanceBuffers_[instanceNext_];
}

// Leaves the stream vertex array and the buffer bound, and the callers rely on that: their
// glBufferData goes to this buffer.
GLuint GlBackend::nextStreamBuffer() {
    streamNext_ = (streamNext_ + 1) % kRing;
    const GLuint buffer = streamBuffers_[streamNext_];
    // The stream layout is the UI vertex; pointers follow the buffer they read.
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    return buffer;
}

// Sets nothing but the vertex data: program, texture and blending must be set by the caller.
void GlBackend::drawTriangles(const std::vector<UiVertex>& vertices) {
    nextStreamBuffer();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
}

void GlBackend::drawParticles(const CameraPass& pass, RenderStats& stats) {
    if (pass.particles.empty()) return;
    // The scene can hide particles, but they don't write depth themselves, so quads that overlap
    // don't cut into each other.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const RenderSettings& s = *pass.settings;
    // Texturing is on for all systems; one without a texture samples the white pixel.
    GlProgram* program = litProgram(kParticles | kTexture | ((s.fog ? unsigned(s.fogMode) + 1 : 0u) << kFogShift));
    if (!program) return;
    program->use();
    setPassUniforms(*program, pass);
    const Color fog = s.fogColor;
    for (const auto& p : pass.particles) {
        if (p.triangles.empty()) continue;
        const BlendMode blend = p.blend == BlendMode::Opaque ? BlendMode::Alpha : p.blend;
        // Added light fades out in the fog rather than turning the fog's colour.
        setColor(program->uniform("uFogColor"), blend == BlendMode::Additive ? Color{0, 0, 0, 1} : fog);
        setBlend(blend);
        bindTexture(p.texture.get(), 0);
        drawTriangles(p.triangles);
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the commands in order over the screen with no depth test, so later ones cover earlier
// ones. width and height set the viewport, while placement comes from each command's transform.
void GlBackend::drawUi(const std::vector<UiDrawCommand>& commands, int width, int height, RenderStats& stats) {
    if (commands.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // One upload for the whole pass, then a draw per command.
    std::vector<UiVertex> all;
    std::vector<GLint> first;
    for (const auto& c : commands) {
        // Commands of 6 and 12 vertices start at 0 and 6.
        first.push_back(GLint(all.size()));
        all.insert(all.end(), c.triangles.begin(), c.triangles.end());
    }
    nextStreamBuffer();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(UiVertex)), all.data(), GL_STREAM_DRAW);
    GlProgram* current = nullptr;
    for (size_t i = 0; i < commands.size(); ++i) {
        const auto& c = commands[i];
        GlProgram& program = uiProgram(c.effect.shader);
        if (&program != current) {
            program.use();
            glUniform1i(program.uniform("uMainTex"), 0);
            current = &program;
        }
        // Effect uniforms are set for each command, outside the program check, as two commands in
        // a row can share a program and differ in effect.
        if (c.effect.shader == UiShader::Highlight) setHighlight(program, c.effect);
        if (&program == &mask_) setMask(program, c.effect);
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            // A negative size is a GL error, so an inverted clip becomes an empty scissor and
            // shows nothing.
            glScissor(c.clipRect[0], c.clipRect[1], std::max(0, c.clipRect[2]), std::max(0, c.clipRect[3]));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        setBlend(c.blend == BlendMode::Opaque ? BlendMode::Alpha : c.blend);
        bindTexture(c.texture.get(), 0);
        setMatrix(program.uniform("uTransform"), c.transform);
        glDrawArrays(GL_TRIANGLES, first[i], GLsizei(c.triangles.size()));
        ++stats.drawCalls;
        ++stats.uiDrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Fills rgba with the back buffer, rows from the bottom up, and returns false for an empty size or
// a GL error. It must run before the buffers are swapped, as the back buffer's contents are
// undefined afterwards.
bool GlBackend::readPixels(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    while (glGetError() != GL_NO_ERROR) {} // only this read's errors count
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

} // namespace vr

/*
 * Turns the scene into frames: it picks a backend, builds a draw list for each camera, submits it,
 * then draws the queued UI and serves a pending screenshot. onRender starts a frame unless the
 * engine is headless, while renderFrame can also be called directly. Statistics start from zero in
 * each frame and add up over its cameras, partly here and partly in the backend. UI commands stay
 * queued until onEndFrame, so they have to be submitted before renderFrame runs.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"

namespace vr {
namespace {

// Runs during static initialisation, so an engine can create its renderer without naming this
// class.
[[maybe_unused]] const bool registered =
    SystemRegistry::add(kRenderSystemOrder, [](Engine& engine) { return std::make_unique<Renderer>(engine); });

// Soft round sprite for particles without a material.
std::shared_ptr<Texture> makeParticleSprite() {
    constexpr int kSize = 64;
    // The colour is white even where alpha is 0, so texture filtering at the rim blends towards
    // transparent white and not towards a dark edge.
    auto t = std::make_shared<Texture>(kSize, kSize, Color{1, 1, 1, 0});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres and maps them to -1..1: x = 0 gives about -0.984 and x = 63
            // about 0.984, so the sprite is symmetric.
            const float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.f - d, 0.f, 1.f);
            // A smoothstep of the distance from the rim: a = 0.25 gives about 0.16, 0.5 gives 0.5
            // and 1 gives 1. It is flat at both ends, so neither the centre nor the rim shows a
            // crease; corners lie beyond d = 1 and get alpha 0.
            t->setPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
        }
    return t;
}

} // namespace

// Starting with the null backend means backend_ can be used without a null check; the GL one is
// tried in ensureBackend, when the first frame is drawn.
Renderer::Renderer(Engine& engine) : engine_(engine), backend_(std::make_unique<NullBackend>()) {}

// Defined here because the header only forward-declares RenderBackend, and unique_ptr needs the
// complete type to delete it.
Renderer::~Renderer() = default;

Renderer* Renderer::tryCurrent() {
    Engine* engine = Engine::tryCurrent();
    return engine ? engine->system<Renderer>() : nullptr;
}

Renderer& Renderer::current() {
    Renderer* r = tryCurrent();
    if (!r) throw std::logic_error("no renderer is running");
    return *r;
}

// A usable window decides the size; the headless size applies when there is no window or its ok()
// is false.
int Renderer::screenWidth() const {
    const Window* w = Window::current();
    return w && w->ok() ? w->drawableWidth() : headlessWidth_;
}

int Renderer::screenHeight() const {
    const Window* w = Window::current();
    return w && w->ok() ? w->drawableHeight() : headlessHeight_;
}

// At least one pixel each way, so code dividing by the screen size does not meet a zero.
void Renderer::setHeadlessScreenSize(int width, int height) {
    headlessWidth_ = std::max(1, width);
    headlessHeight_ = std::max(1, height);
}

void Renderer::submitUi(UiDrawCommand command) {
    if (!command.triangles.empty()) ui_.push_back(std::move(command));
}

void Renderer::requestScreenshot(std::string path) {
    Window* w = Window::current();
    if (!w || !w->ok()) {
        // Headless runs may ask every few frames; say it once.
        if (!warnedNoWindow_) Log::error("Screenshot \"" + path + "\" skipped: there is no window to capture");
        warnedNoWindow_ = true;
        return;
    }
    // The window holds the path until capture() takes it at the end of a renderFrame.
    w->requestCapture(std::move(path));
}

const char* Renderer::backendName() const { return backend_->name(); }
bool Renderer::hasGpu() const { return backend_->hasGpu(); }

// Takes the same builder path as drawCamera but does not touch the backend or the statistics.
DrawList Renderer::buildDrawList(const Camera& camera) const {
    const DrawListBuilder builder(engine_.scene());
    return builder.build(camera, builder.light());
}

std::vector<Camera*> Renderer::drawOrder(std::vector<Camera*> cameras) {
    // Stable, so depth order survives within both the off-screen group and the screen group.
    std::stable_partition(cameras.begin(), cameras.end(), [](Camera* c) { return c->targetTexture != nullptr; });
    // The rect is in fractions of the target, so x = 0, width = 1 covers it. A rect that sticks
    // out past the edges counts too; one starting at 0.1 does not.
    auto clearsWholeTarget = [](const Camera& c) {
        const ViewportRect& r = c.rect;
        return c.clearFlags == CameraClear::SolidColor && r.x <= 0 && r.y <= 0 && r.x + r.width >= 1 &&
               r.y + r.height >= 1;
    };
    std::vector<Camera*> drawn;
    for (auto it = cameras.begin(); it != cameras.end(); ++it) {
        // Looks only at later cameras with the same target. With screen cameras A, B and C, where
        // B clears the full screen and C covers a corner, A is dropped and B and C remain.
        const bool hidden = std::any_of(std::next(it), cameras.end(), [&](const Camera* later) {
            return later->targetTexture == (*it)->targetTexture && clearsWholeTarget(*later);
        });
        if (!hidden) drawn.push_back(*it);
    }
    return drawn;
}

// Follows the window: a usable one gets the GL backend, and losing it brings the null backend
// back. Once creation has failed, glFailed_ stays set, so a later window does not trigger another
// attempt.
void Renderer::ensureBackend() {
    const Window* w = Window::current();
    if (w && w->ok()) {
        if (backend_->hasGpu() || glFailed_) return;
        if (auto gl = GlBackend::create()) backend_ = std::move(gl);
        else glFailed_ = true; // logged by create; stay headless rather than retry every frame
    } else if (backend_->hasGpu()) {
        backend_ = std::make_unique<NullBackend>();
    }
}

void Renderer::onRender() {
    if (!engine_.headless()) renderFrame();
}

// Emptied here and not in renderFrame, so the queue does not grow in headless runs, where onRender
// draws nothing.
void Renderer::onEndFrame() { ui_.clear(); }

void Renderer::renderFrame() {
    const auto start = std::chrono::steady_clock::now();
    // Comes first, because the rest of the frame asks the backend whether there is a GPU.
    ensureBackend();
    stats_ = {};
    const int width = screenWidth(), height = screenHeight();
    backend_->beginFrame(width, height, settings_.fogColor);
    if (backend_->hasGpu()) {
        // Made on the first frame with a GPU and kept for later ones; headless runs do not pay for
        // it.
        if (!particleSprite_) particleSprite_ = makeParticleSprite();
        const DrawListBuilder builder(engine_.scene());
        const std::vector<Camera*> cameras = drawOrder(builder.cameras());
        for (Camera* camera : cameras) drawCamera(builder, *camera, builder.light());
        // After the last camera, as several may draw into one target.
        for (Camera* camera : cameras)
            if (camera->targetTexture && camera->targetTexture->readBackRequested)
                backend_->readBack(*camera->targetTexture);
        // The UI comes after every camera, so it lies on top of the 3D picture.
        backend_->drawUi(ui_, width, height, stats_);
    }
    // Measured before capture(), so reading back and writing a screenshot does not distort the
    // frame time.
    stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Called without a GPU as well, so that a pending request is still taken and answered.
    capture(width, height);
}

// Fills a CameraPass for one camera and hands it to the backend. The pass holds plain pointers to
// the local list and to settings_, so it is valid only during the backend's drawCamera call.
void Renderer::drawCamera(const DrawListBuilder& builder, const Camera& camera, const Light* light) {
    const DrawList list = builder.build(camera, light);
    CameraPass pass;
    pass.target = camera.targetTexture.get();
    const int tw = pass.target ? pass.target->width() : screenWidth();
    const int th = pass.target ? pass.target->height() : screenHeight();
    // Turns the rect's fractions into target pixels: x = 0.5 on a target 540 wide gives 270.
    pass.viewport[0] = int(std::lround(camera.rect.x * float(tw)));
    pass.viewport[1] = int(std::lround(camera.rect.y * float(th)));
    pass.viewport[2] = camera.pixelWidth();
    pass.viewport[3] = camera.pixelHeight();
    pass.clear = camera.clearFlags;
    pass.clearColor = camera.backgroundColor;
    // The gradient replaces a solid background, so cameras with another clear mode keep what is
    // already in the target.
    pass.sky = settings_.skyGradient && camera.clearFlags == CameraClear::SolidColor;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    // Matrices apply right to left: world to camera first, then camera to clip space.
    pass.viewProjection = pass.projection * pass.view;
    pass.cameraPosition = camera.transform().position();
    pass.list = &list;
    pass.particles = builder.particles(camera, particleSprite_);
    pass.light = DrawListBuilder::lightInfo(light, list);
    pass.settings = &settings_;
    backend_->drawCamera(pass, stats_);
    ++stats_.cameras;
    // Added and not assigned, as each camera has its own list; an object seen by two cameras
    // counts twice.
    stats_.instances += list.instances;
    stats_.culled += list.culled;
    stats_.triangles += list.triangles;
}

// Serves at most one screenshot request per frame. Once a request has been taken, every path ends
// in reportCapture, so the window learns of failure as well as success.
void Renderer::capture(int width, int height) {
    Window* w = Window::current();
    if (!w) return;
    const auto path = w->takeCaptureRequest();
    if (!path) return;
    std::vector<uint8_t> pixels;
    bool ok = backend_->readPixels(width, height, pixels);
    if (ok) {
        // Every fourth byte from index 3 is alpha. Blending can leave it below 255, which would
        // make parts of the PNG see-through.
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255; // the screen is opaque
        Texture shot;
        // The rows arrive bottom-up, which is how Texture stores them; savePng turns them over for
        // the file.
        ok = shot.setPixels(width, height, std::move(pixels)) && shot.savePng(*path);
    } else {
        Log::error("Screenshot \"" + *path + "\" failed: the frame could not be read");
    }
    if (ok) Log::info("Screenshot written to " + *path);
    w->reportCapture(ok);
}

} // namespace vr

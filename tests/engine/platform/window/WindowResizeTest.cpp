// A resized window: the renderer draws and captures at the new drawable size, cameras take its
// shape, and pointer positions are read against it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/support/CaptureConfig.h"

using namespace vr;

namespace {

const Color kSky = Color::fromHex(0x2040C0), kBox = Color::fromHex(0xE02020);

// Keeps the pointer events of the frames it sees (the engine clears them after each frame).
class PointerLog : public Component {
    VR_COMPONENT(PointerLog, vr::Component)
public:
    std::vector<PointerEvent> events;

protected:
    void update() override {
        const auto& now = Input::pointerEvents();
        events.insert(events.end(), now.begin(), now.end());
    }
};

// A unit box in front of an orthographic camera half a unit high each side of the centre.
Camera* buildScene() {
    auto* camera = SceneObject::create("Camera")->addComponent<Camera>();
    camera->transform().setPosition({0, 0, -5});
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->backgroundColor = kSky;
    SceneObject* box = SceneObject::create("Box");
    auto* renderer = box->addComponent<MeshRenderer>();
    renderer->setMesh(Primitives::box());
    renderer->setSharedMaterial(Material::create(ShaderPreset::Unlit, kBox));
    return camera;
}

float distance(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// Box pixels along the middle row and the middle column.
std::pair<int, int> boxExtent(const Texture& image) {
    int across = 0, up = 0;
    for (int x = 0; x < image.width(); ++x) across += distance(image.getPixel(x, image.height() / 2), kBox) < 0.02f;
    for (int y = 0; y < image.height(); ++y) up += distance(image.getPixel(image.width() / 2, y), kBox) < 0.02f;
    return {across, up};
}

void pushLeftClickAt(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(WindowResize, RendererAndInputFollowTheNewDrawableSize) {
    App app(test::captureConfig());
    ASSERT_TRUE(app.ok());
    Engine engine(EngineConfig{.headless = false});
    Camera* camera = buildScene();
    auto* log = SceneObject::create("Log")->addComponent<PointerLog>();
    app.run(engine, 2);

    // Landscape now, as a user might drag it.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
    for (int i = 0; i < 100 && app.window().width() != 400; ++i) app.run(engine, 1);
    ASSERT_EQ(app.window().width(), 400);
    ASSERT_EQ(app.window().height(), 300);
    app.run(engine, 2); // the driver's buffers catch up over a swap
    const int w = app.window().drawableWidth(), h = app.window().drawableHeight();
    const float scale = app.window().pixelScale();
    EXPECT_EQ(h, int(300 * scale));
    EXPECT_EQ(Renderer::current().screenWidth(), w);
    EXPECT_EQ(Renderer::current().screenHeight(), h);
    EXPECT_FLOAT_EQ(camera->aspect(), float(w) / float(h));

    const auto shot = std::filesystem::temp_directory_path() / "vitalrun_resized_window.png";
    std::filesystem::remove(shot);
    pushLeftClickAt(100, 75);
    app.run(engine, 1, shot.string());
    ASSERT_TRUE(app.screenshotOk());
    const auto image = Texture::loadFile(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), w);
    EXPECT_EQ(image->height(), h);
    // The unit box is half the view height and stays square in the new shape, in the middle.
    const auto [across, up] = boxExtent(*image);
    EXPECT_NEAR(up, h / 2, 2);
    EXPECT_NEAR(across, h / 2, 2);
    EXPECT_LE(distance(image->getPixel(w / 2, h / 2), kBox), 0.02f);
    EXPECT_LE(distance(image->getPixel(2, 2), kSky), 0.02f);
    EXPECT_LE(distance(image->getPixel(w - 3, h - 3), kSky), 0.02f);

    // A click a quarter across and a quarter down lands there in screen and viewport terms.
    ASSERT_EQ(log->events.size(), 1u);
    const Vector2 at = log->events[0].position;
    EXPECT_FLOAT_EQ(at.x, 100 * scale);
    EXPECT_FLOAT_EQ(at.y, float(h) - 75 * scale);
    const Vector3 viewport = camera->screenToViewportPoint({at.x, at.y, 1});
    EXPECT_NEAR(viewport.x, 0.25f, 0.01f);
    EXPECT_NEAR(viewport.y, 0.75f, 0.01f);
    std::filesystem::remove(shot);
}

} // namespace

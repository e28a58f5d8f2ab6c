#include "engine/audio/AudioListener.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/runner/JoyPad.h"
#include "game/runner/JoyPadDesktopInput.h"
#include "game/runner/JoyPadEvent.h"
#include "game/runner/StartButton.h"
#include "game/runner/WMBCamera.h"
#include "tests/game/runner/RunnerTestKit.h"
#include "tests/game/runner/ScreenPad.h"

namespace runner_test {
namespace {

// A level with a full-screen pad on a 540 x 960 screen (half the canvas reference), wired
// as the HUD will wire it: the first report starts the level.
class Pad : public RunnerFixture {
protected:
    JoyPad* pad = nullptr;
    JoyPadEvent* padEvent = nullptr;
    std::vector<vr::Vector2> moves;
    int stops = 0;

    void SetUp() override {
        pad = runner_test::MakeScreenPad();
        vr::SceneObject* area = pad->gameObject();
        padEvent = area->getComponent<JoyPadEvent>();
    }

    void Wire() {
        pad->onMove = [this](vr::Vector2 v) {
            moves.push_back(v);
            if (!controller->GameStarted()) controller->GameStart();
            controller->OptPlayerMove(v);
        };
        pad->onStop = [this](vr::Vector2) {
            ++stops;
            controller->OptPlayerStopMove();
        };
    }

    void Pointer(vr::PointerPhase phase, vr::Vector2 at, int id = 0) {
        vr::Input::instance().injectPointer({id, phase, at, {}, true});
        frames(1);
    }
};

TEST_F(Pad, AbsoluteOffsetsAreZeroNearTheTouchAndAtMostAHundred) {
    pad->relativeMode = false;
    struct Case {
        vr::Vector2 d;
        float length;
    };
    for (const Case& c : {Case{{10, 0}, 0}, Case{{50, 0}, 50}, Case{{0, -50}, 50}, Case{{300, 300}, 100}}) {
        vr::PointerEventData e;
        e.pointerId = 3;
        e.position = {200, 200};
        padEvent->onPointerDown(e);
        // Canvas units: the screen is half the reference, so a screen pixel is two units.
        EXPECT_NEAR(glm::length(padEvent->GetOffset(vr::Vector2(400, 400) + c.d)), c.length, 1e-3f);
        padEvent->onPointerUp(e);
    }
}

TEST_F(Pad, RelativeOffsetsAreTheMovementSinceTheLastReport) {
    vr::PointerEventData e;
    e.pointerId = 1;
    e.position = {100, 100};
    padEvent->onPointerDown(e);
    EXPECT_EQ(padEvent->GetOffset({200, 200}), vr::Vector2(0.f));
    EXPECT_EQ(padEvent->GetOffset({230, 200}), vr::Vector2(30, 0));
    EXPECT_EQ(padEvent->GetOffset({230, 200}), vr::Vector2(0.f)); // a resting finger
}

TEST_F(Pad, AnInjectedDragStartsTheLevelAndSteersThePlayer) {
    Build();
    Init();
    Wire();
    Pointer(vr::PointerPhase::Down, {270, 300});
    Pointer(vr::PointerPhase::Move, {280, 300});
    EXPECT_TRUE(controller->GameStarted());
    frames(2); // the machine is running now
    Pointer(vr::PointerPhase::Move, {290, 300});
    ASSERT_FALSE(moves.empty());
    EXPECT_FLOAT_EQ(moves.back().x, 20); // 10 pixels, 20 canvas units
    EXPECT_FLOAT_EQ(player->moveHor().x, 6);
    Pointer(vr::PointerPhase::Move, {290, 300});
    EXPECT_FLOAT_EQ(player->moveHor().x, 0); // resting: no slide
    // A second finger is ignored, its lift too.
    Pointer(vr::PointerPhase::Down, {100, 100}, 7);
    Pointer(vr::PointerPhase::Up, {100, 100}, 7);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(pad->fingerDown());
    Pointer(vr::PointerPhase::Up, {290, 300});
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(pad->fingerDown());
}

TEST_F(Pad, KeysAndTheStickSteerWhileNoFingerIsDown) {
    Build();
    Init();
    Wire();
    auto* desktop = pad->gameObject()->addComponent<JoyPadDesktopInput>();
    int attacks = 0;
    desktop->onAttack = [&] { ++attacks; };
    vr::Input::instance().setKey(vr::Key::D, true);
    frames(4);
    EXPECT_TRUE(controller->GameStarted());
    EXPECT_NEAR(player->moveHor().x, 0.3f * desktop->keyOffset, 1e-4f);
    vr::Input::instance().setKey(vr::Key::D, false);
    frames(1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(player->moveHor().x, 0);
    vr::Input::instance().injectGamepadConnected(true);
    vr::Input::instance().injectGamepadAxis(vr::GamepadAxis::LeftX, -1);
    frames(1);
    EXPECT_LT(player->moveHor().x, 0);
    vr::Input::instance().injectGamepadAxis(vr::GamepadAxis::LeftX, 0);
    vr::Input::instance().setKey(vr::Key::Space, true);
    frames(1);
    EXPECT_EQ(attacks, 1);
    vr::Input::instance().setKey(vr::Key::Space, false);
    vr::Input::instance().injectGamepadConnected(false);
}

TEST_F(Pad, TheStartButtonNeedsADragOfMoreThanTenPixels) {
    auto* button = vr::SceneObject::create("Start")->addComponent<StartButton>();
    int starts = 0;
    button->m_OnTouch = [&] { ++starts; };
    vr::PointerEventData e;
    e.pointerId = 0;
    e.position = {100, 100};
    button->onPointerDown(e);
    e.position = {108, 106}; // exactly 10: not yet
    button->onDrag(e);
    frames(2);
    EXPECT_EQ(starts, 0);
    e.position = {111, 100};
    button->onDrag(e);
    frames(2);
    EXPECT_EQ(starts, 1);
}

// A level with the camera rig of the level templates: the camera behind and above the
// runner, the finish view's marker looking across the track.
class Camera : public RunnerFixture {
protected:
    WMBCamera* rig = nullptr;
    vr::Camera* view = nullptr;

    void MakeRig() {
        vr::Renderer::current().setHeadlessScreenSize(540, 960);
        vr::SceneObject* o = vr::SceneObject::create("Rig", &scene->transform());
        rig = o->addComponent<WMBCamera>();
        vr::SceneObject* cam = vr::SceneObject::create("Camera", &o->transform());
        cam->transform().setLocalPosition({0, 5.5f, -6.5f});
        cam->transform().setLocalRotation(vr::math::fromEuler({20, 0, 0}));
        view = cam->addComponent<vr::Camera>();
        vr::SceneObject* finish = vr::SceneObject::create("Finish", &o->transform());
        finish->transform().setLocalPosition({6, 4.5f, 1});
        finish->transform().setLocalRotation(vr::math::fromEuler({35, -100, 0}));
        rig->camPos3 = &finish->transform();
    }
    float Yaw() const { return vr::math::toEuler(rig->transform().rotation()).y; }
    float Trail() const { return player->transform().position().z - rig->transform().position().z; }
    float FeetOnScreen() const { return view->worldToViewportPoint(player->transform().position()).y; }
};

TEST_F(Camera, TrailsThePlayerAndFollowsJumpsSoftlyForTwoSeconds) {
    Build();
    vr::SceneObject* rig = vr::SceneObject::create("Rig", &scene->transform());
    auto* cam = rig->addComponent<WMBCamera>();
    vr::SceneObject::create("Camera", &rig->transform())->addComponent<vr::Camera>();
    Init();
    controller->GameStart();
    frames(120);
    // 5 % of the gap a frame behind 0.1 m a frame: a steady 1.9 m trail.
    EXPECT_NEAR(player->transform().position().z - rig->transform().position().z, 1.9f, 0.05f);
    EXPECT_TRUE(rig->findChild("Camera")->getComponent<vr::AudioListener>());
    player->beginJumpTime = static_cast<float>(vr::Time::time());
    player->transform().setLocalPosition({0, 3, 0});
    player->inJump = true;
    frames(1);
    EXPECT_NEAR(rig->transform().position().y, 3 * 0.05f, 0.01f); // 1 frame in: softly
    player->transform().setLocalPosition({0, 0, 0});
    player->inJump = false;
    frames(180);
    EXPECT_FLOAT_EQ(rig->transform().position().y, player->transform().position().y);
    EXPECT_FALSE(cam->showingFinish());
    player->OnWinParepare();
    frames(1);
    EXPECT_TRUE(cam->showingFinish());
}

// Home already shows the run's framing: the rig waits at the trail the run keeps, so the start
// neither jumps nor drifts the view.
TEST_F(Camera, WaitsAtHomeWhereTheRunWillHoldIt) {
    Build();
    MakeRig();
    Init();
    frames(30);
    ASSERT_FALSE(controller->GameStarted());
    const float home = Trail(), feet = FeetOnScreen();
    EXPECT_NEAR(home, 1.9f, 0.05f);
    EXPECT_NEAR(rig->transform().position().x, player->transform().position().x, 1e-4f);
    controller->GameStart();
    float drift = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        drift = std::max(drift, std::abs(Trail() - home));
    }
    EXPECT_LT(drift, 0.05f);
    EXPECT_NEAR(FeetOnScreen(), feet, 0.01f);
}

// The view keeps level whatever the runner's pose: a pitched track (a ramp up to the hammer)
// neither tips nor rolls it, and a sudden turn of the runner swings it over several frames.
TEST_F(Camera, TurnsWithThePlayersHeadingOnlyAndNeverInOneFrame) {
    Build();
    MakeRig();
    Init();
    controller->GameStart();
    frames(60);
    EXPECT_NEAR(glm::dot(rig->transform().up(), vr::math::up()), 1.f, 1e-4f);
    player->transform().setLocalRotation(vr::math::fromEuler({-25, 0, 0}));
    frames(30);
    ASSERT_LT(glm::dot(player->transform().up(), vr::math::up()), 0.95f);
    EXPECT_NEAR(glm::dot(rig->transform().up(), vr::math::up()), 1.f, 1e-4f) << "pitched with the ramp";
    player->transform().setLocalRotation(vr::math::fromEuler({-25, 30, 0}));
    float last = Yaw();
    float largestStep = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        largestStep = std::max(largestStep, std::abs(vr::math::signedAngle180(Yaw() - last)));
        last = Yaw();
    }
    EXPECT_NEAR(vr::math::signedAngle180(Yaw()), 30.f, 0.1f);
    EXPECT_LT(largestStep, 30.f * 0.25f);
}

// Looking across the track, the finish view keeps the runner well inside the picture.
TEST_F(Camera, TheFinishViewKeepsTheRunnerInThePicture) {
    Build();
    MakeRig();
    Init();
    controller->GameStart();
    frames(120);
    player->OnWinParepare();
    frames(120);
    ASSERT_TRUE(rig->showingFinish());
    const vr::Vector3 at = view->worldToViewportPoint(player->transform().position() + vr::Vector3(0, 1, 0));
    EXPECT_GT(at.z, 0.f);
    EXPECT_GT(at.x, 0.3f);
    EXPECT_LT(at.x, 0.7f);
    EXPECT_GT(at.y, 0.2f);
    EXPECT_LT(at.y, 0.8f);
}

} // namespace
} // namespace runner_test

/*
 * Drives the performance UI through its own calls and checks the set it makes: where role and
 * camera stand, which texture is drawn into, how the background fades in, what a press does, and
 * how a release takes things down. SetUp writes the assets and instantiates the UI, but a test
 * must call Init or InitOneRoleScene before it uses set(). Fades and holds are measured in frames,
 * which the tests run through frames() or press().
 */
#include "engine/render/Renderer.h"
#include "game/role/RolePerformance.h"
#include "game/role/RolePerformanceUI.h"
#include "tests/game/role/RoleFixture.h"

namespace {

using role::test::RoleTest;

// A role with a model of `parts` drawn parts (none: nothing to fade), a set with a camera and
// a background, and a UI element that makes the set.
class ModelShowSceneTest : public RoleTest {
protected:
    void SetUp() override {
        assets.write("Anim/Base.controller", role::test::kRoleController);
        writeRole(2);
        assets.write("Data/SkinProvidersData.bytes", R"({"dataList": [
            {"roleId": 1, "skinIndex": 0, "skinModelPath": "Models/Figure"}]})");
        assets.write("Set.prefab", R"({"name": "Set", "layer": 20,
            "components": [{"type": "ModelShowScene", "SceneWithBG": false, "bg": {"ref": "Bg"},
                            "modelsParent": {"ref": "Models"}}],
            "children": [{"name": "Cam", "components": [{"type": "Camera", "isMain": false}]},
                         {"name": "Bg", "components": [{"type": "SpriteRenderer", "size": [2, 2]}]},
                         {"name": "Models", "layer": 20}]})");
        assets.write("Ui.prefab", R"({"name": "Ui", "components": [{"type": "RawImage"},
            {"type": "RolePerformanceUI", "modelShowScenePref": "Set"}]})");
        ui = vr::AssetDatabase::instance().load<vr::Template>("Ui")->instantiate()->getComponent<RolePerformanceUI>();
        ASSERT_NE(ui, nullptr);
    }
    // Names the parts P0, P1 and so on, with a comma before each but the first; writeRole(0)
    // leaves an empty children list. It changes only the files and the cache, so it must run
    // before the Init that is to show the new figure.
    void writeRole(int parts) {
        std::string children;
        for (int i = 0; i < parts; ++i)
            children += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                        R"(", "components": [{"type": "MeshRenderer", "mesh": "Cube"}]})";
        assets.write("Models/Figure.prefab", R"({"name": "Figure", "components": [{"type": "Animator",
            "controller": "Anim/Base"}], "children": [)" + children + "]}");
        assets.write("Roles/01/01.prefab", R"({"name": "01", "components": [{"type": "ZRoleCtrl", "m_RoleId": 1}]})");
        // Drops templates loaded before, so that the next load reads the text just written.
        vr::AssetDatabase::instance().clearCache();
    }
    // Asks the UI each time, because a clearing Release leaves null and the next Init makes
    // another set.
    ModelShowScene* set() const { return ui->modelShowScene(); }
    // A press at (100, 100) held for `frames` frames with the given horizontal drag steps.
    void press(int frames, std::vector<float> drags = {}) {
        ui->OnPointerDownBegin({100, 100});
        float x = 100;
        for (int i = 0; i < frames; ++i) {
            engine.frame();
            ui->OnPointerDown({x, 100});
            // OnPointerDown has already reported the place before this step. Frames past the end
            // of drags hold still: press(6, {1}) moves one pixel in the first frame and rests for
            // five.
            if (size_t(i) < drags.size()) ui->OnDrag({x += drags[i], 100});
        }
        ui->OnPointerUp({x, 100});
    }

    RolePerformanceUI* ui = nullptr;
};

TEST_F(ModelShowSceneTest, ShowsTheRoleInItsOwnTextureFarAwayOnTheSetsLayer) {
    ZRoleCtrl* role = ui->Init(1, 0, {500, 0, 0}, nullptr, false, false);
    ASSERT_NE(role, nullptr);
    ModelShowScene* s = set();
    EXPECT_EQ(s->transform().position(), vr::Vector3(500, 0, 0));
    EXPECT_EQ(role->transform().parent()->gameObject()->name(), "Models");
    // The figure's template names no layer, so 20 can only have come from the set.
    EXPECT_EQ(role->Model()->findChild("P0")->layer(), 20);
    EXPECT_NE(role->gameObject()->getComponent<RolePerformance>(), nullptr);
    ASSERT_NE(s->Camera(), nullptr);
    EXPECT_EQ(s->Camera()->targetTexture, s->renderTex());
    EXPECT_EQ(ui->rawImage()->texture(), s->renderTex());
    // Without the background the texture is square whatever the screen.
    EXPECT_EQ(s->renderTex()->width(), 1024);
    EXPECT_EQ(s->renderTex()->height(), 1024);
    EXPECT_EQ(s->roleId(), 1);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(ModelShowSceneTest, AGivenTextureAndOnlyBothCameraVectorsAreUsed) {
    auto rt = std::make_shared<vr::RenderTexture>(64, 32);
    ui->Init(1, 0, {}, rt, false, false, vr::Vector3(0, 90, 0), std::nullopt);
    ModelShowScene* s = set();
    EXPECT_EQ(s->renderTex(), rt);
    vr::Transform& cam = s->Camera()->transform();
    EXPECT_NEAR(glm::distance(cam.localPosition(), s->defaultCamPosition), 0.f, 1e-5f) << "one vector alone: both defaults";
    EXPECT_NEAR(cam.localEulerAngles().y, 180.f, 1e-3f);
    // The same set is initialised again, so cam still refers to its camera.
    ui->Init(1, 0, {}, nullptr, false, false, vr::Vector3(0, 90, 0), vr::Vector3(1, 2, 3));
    EXPECT_NEAR(cam.localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(cam.localPosition(), vr::Vector3(1, 2, 3));
    EXPECT_EQ(s->renderTex(), rt) << "the texture is kept";
}

TEST_F(ModelShowSceneTest, TheBackgroundFadesInOverFourTenthsOfASecond) {
    ui->InitOneRoleScene({});
    auto* bg = set()->gameObject()->findChild("Bg")->getComponent<vr::SpriteRenderer>();
    EXPECT_FLOAT_EQ(bg->color().a, 0.f);
    // At sixty frames a second 12 frames are 0.2 s, half of the fade, and the bounds are wide. The
    // 20 below bring the total to 32, about 0.53 s, past the end.
    frames(12);
    EXPECT_GT(bg->color().a, 0.3f);
    EXPECT_LT(bg->color().a, 0.9f);
    frames(20);
    EXPECT_FLOAT_EQ(bg->color().a, 1.f);
}

TEST_F(ModelShowSceneTest, ADragTurnsByItsPixelsAndOnlyAShortStillPressPerforms) {
    ZRoleCtrl* role = ui->Init(1, 0);
    vr::Animator* animator = role->zRoleAnim()->animator();
    // Ten steps of 9 pixels make 90, one degree for each pixel; turning left from 0 gives -90,
    // which reads back as 270.
    press(10, std::vector<float>(10, 9.f));
    EXPECT_NEAR(role->zRoleAnim()->transform().localEulerAngles().y, 270.f, 1e-3f) << "90 px right turns 90 degrees left";
    EXPECT_EQ(animator->currentStateName(), "Idle") << "a drag is never a tap";

    struct Case {
        int frames;
        std::vector<float> drags;
        bool performs;
    };
    // The limit for a tap lies between 17 and 19 frames, about 0.28 s and 0.32 s. Six frames would
    // be short enough, but a single pixel of drag already rules the tap out.
    const Case cases[] = {{17, {}, true}, {6, {1.f}, false}, {19, {}, false}, {1, {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        // HeavyAttack from the case before may still be playing, and would make a case that
        // performs nothing look as if it did.
        animator->play("Idle", 0, 0.f);
        press(c.frames, c.drags);
        EXPECT_EQ(animator->currentStateName() == "HeavyAttack", c.performs) << set()->touchTimer();
    }
}

TEST_F(ModelShowSceneTest, ASecondSetIsNeverMadeAndAMissingRoleLeavesItEmpty) {
    ui->InitOneRoleScene({1, 0, 0});
    ModelShowScene* first = set();
    ui->InitOneRoleScene({9, 0, 0});
    EXPECT_EQ(set(), first);
    EXPECT_EQ(first->transform().position(), vr::Vector3(1, 0, 0));

    ZRoleCtrl* shown = ui->Init(1, 0);
    ASSERT_NE(shown, nullptr);
    // Role 7 has no template: the old character goes and none is returned.
    EXPECT_EQ(first->Init(7, 0), nullptr);
    EXPECT_EQ(first->role(), nullptr);
    frames(1);
    EXPECT_TRUE(first->gameObject()->findChild("Models")->children().empty());
    EXPECT_EQ(log.errors(), 0) << "a missing role is not reported";
}

TEST_F(ModelShowSceneTest, ReleaseFadesEveryPartThenEndsOnceAndClearsTheSet) {
    writeRole(3);
    ZRoleCtrl* role = ui->Init(1, 0);
    // Handles, not pointers: they turn false when their object is destroyed, which is what the end
    // of the test asks.
    const vr::Handle<vr::SceneObject> roleObject(role->gameObject());
    const vr::Handle<vr::SceneObject> setObject(set()->gameObject());
    int ends = 0;
    ui->Release([&] { ++ends; });
    // Few enough frames to catch the fade part way, with the alpha strictly between 0 and 1.
    frames(4);
    auto parts = roleObject->getComponentsInChildren<vr::MeshRenderer>();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_LT(parts[0]->material().color().a, 1.f);
    EXPECT_GT(parts[0]->material().color().a, 0.f);
    frames(30);
    EXPECT_EQ(ends, 1) << "once after the last fade, not once per part";
    EXPECT_FALSE(roleObject);
    EXPECT_FALSE(setObject) << "the set goes too, safely inside its own fade's end";
    EXPECT_EQ(set(), nullptr);
    // The next Init makes a new set.
    EXPECT_NE(ui->Init(1, 0), nullptr);
    EXPECT_NE(set(), nullptr);
}

TEST_F(ModelShowSceneTest, ReleaseWithoutAnythingDrawnEndsAtOnce) {
    struct Case {
        int parts;
        bool withRole;
    };
    // Two ways to have nothing to fade: a figure without parts, and a set in which no role was
    // shown. The count is read before any frame runs, so the callback must come from inside
    // Release itself.
    for (const Case c : {Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.parts);
        writeRole(c.parts);
        if (c.withRole) ui->Init(1, 0);
        else ui->InitOneRoleScene({});
        const vr::Handle<vr::SceneObject> setObject(set()->gameObject());
        int ends = 0;
        ui->Release([&] { ++ends; });
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(setObject);
        frames(1);
    }
    int ends = 0;
    ui->Release([&] { ++ends; });
    EXPECT_EQ(ends, 0) << "no set: nothing to release, nothing called";
}

TEST_F(ModelShowSceneTest, ReleaseWithoutClearingKeepsTheSet) {
    ui->Init(1, 0);
    ModelShowScene* s = set();
    bool ended = false;
    ui->Release(false, [&] { ended = true; });
    frames(30);
    EXPECT_TRUE(ended);
    EXPECT_EQ(set(), s);
    EXPECT_EQ(s->role(), nullptr);
}

} // namespace

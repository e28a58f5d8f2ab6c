/*
 * Checks events that fire once as an action's progress, from 0 to 1, reaches their time. The plain
 * event shows the firing and reset rules; the effect and sound events are then fired against a
 * role view, with good, bad and missing resources and with the view already destroyed.
 */
#include "game/role/GenFXActionEvent.h"
#include "game/role/PlayAudioActionEvent.h"
#include "game/role/ZRoleCtrl.h"
#include "tests/game/role/RoleFixture.h"

namespace {

using role::test::RoleTest;
using vr::LogLevel;

// The time itself counts as reached, so 0.3 fires and 0.29 does not, and later updates stay quiet.
// After Reset, the step from 0.2 to 0.9 still fires although it never lands on 0.3.
TEST(ActionEvent, FiresOnceAsProgressPassesItsTimeUntilReset) {
    int fired = 0;
    ActionEvent e(0.3f, [&] { ++fired; });
    for (float p : {0.f, 0.1f, 0.29f}) e.Update(p);
    EXPECT_EQ(fired, 0);
    for (float p : {0.3f, 0.5f, 1.f}) e.Update(p);
    EXPECT_EQ(fired, 1);
    e.Reset();
    e.Update(0.2f);
    EXPECT_EQ(fired, 1);
    e.Update(0.9f);
    EXPECT_EQ(fired, 2);
    e.Update(std::nanf(""));
    EXPECT_EQ(fired, 2);
}

class GenFXTest : public RoleTest {
protected:
    // The prefab is written before any event is built, so Spark can be found by name.
    void SetUp() override {
        assets.write("Scene/Battle/Effects/Spark.prefab", R"({"name": "Spark"})");
        view = vr::SceneObject::create("RoleView");
        rc = view->addComponent<ZRoleCtrl>();
    }
    vr::SceneObject* view = nullptr;
    ZRoleCtrl* rc = nullptr;
};

// The effect's scale is divided by the role's: 1/2 gives 0.5 for x and y, and z stays 3/1. Its
// position is not corrected, so (0, 1, 0.5) is scaled by (2, 2, 0) to (0, 2, 0) and moved by the
// role's (1, 0, 0) to (1, 2, 0).
TEST_F(GenFXTest, AnEffectUnderAScaledRoleKeepsItsWorldSize) {
    view->transform().setLocalScale({2, 2, 0});
    view->transform().setPosition({1, 0, 0});
    ActionFXParam p;
    p.name = "Spark";
    p.trrigerTime = 0.4f;
    p.position = {0, 1, 0.5f};
    p.rotation = {0, 90, 0};
    p.scale = {1, 1, 3};
    vr::SceneObject* spawned = nullptr;
    GenFXActionEvent e(rc, p, [&](vr::SceneObject* fx) { spawned = fx; });
    e.Update(0.39f);
    EXPECT_EQ(spawned, nullptr);
    e.Update(0.4f);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->parent(), view);
    // A zero scale component of the role counts as 1.
    EXPECT_EQ(spawned->transform().localScale(), vr::Vector3(0.5f, 0.5f, 3.f));
    EXPECT_NEAR(glm::distance(spawned->transform().position(), vr::Vector3(1, 2, 0)), 0.f, 1e-5f);
    EXPECT_NEAR(spawned->transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(view->transform().childCount(), 1) << "fired once";
    e.Update(1.f);
    EXPECT_EQ(view->transform().childCount(), 1);
}

// An empty name means no effect and is silent. Names with a folder part are refused and logged on
// each firing, hence 2, while a missing prefab is logged on the first alone.
TEST_F(GenFXTest, EmptyUnsafeOrMissingEffectsSpawnNothing) {
    struct Case {
        const char* name;
        int errors; // logged over two firings: a missing effect is reported once
    };
    const Case cases[] = {{"", 0}, {"../Spark", 2}, {"Sub/Spark", 2}, {"Missing", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ActionFXParam p;
        p.name = c.name;
        GenFXActionEvent e(rc, p);
        e.Update(1);
        e.Reset();
        e.Update(1);
        EXPECT_EQ(view->transform().childCount(), 0);
        EXPECT_EQ(log.errors(), c.errors);
    }
}

// The event was built with a pointer to the role control, so it has to notice that the control is
// gone before using it.
TEST_F(GenFXTest, ARoleViewGoneBeforeTheEventFiresIsSkipped) {
    ActionFXParam p;
    p.name = "Spark";
    GenFXActionEvent e(rc, p);
    view->destroyNow();
    e.Update(1);
    EXPECT_EQ(log.errors(), 0);
}

// Reset rearms the event but does not forget that the sound was missing. The event still counts as
// fired, though nothing could be played.
TEST_F(GenFXTest, AMissingSoundIsReportedOnce) {
    ActionAudioParam a;
    a.resPath = "Sound/Nope";
    a.trrigerTime = 0.5f;
    PlayAudioActionEvent missing(rc, a);
    for (int i = 0; i < 2; ++i) {
        missing.Reset();
        missing.Update(0.6f);
    }
    EXPECT_EQ(log.count(LogLevel::Error, "Sound/Nope"), 1);
    EXPECT_TRUE(missing.fired());
}

} // namespace

/*
 * Checks helpers for time texts, name shortening, scene lookups, layers, list clearing and
 * rotation. The text and maths cases need no engine and mostly come from tables of inputs and
 * expected results. The scene cases share a small tree with one inactive branch, which shows where
 * a helper stops descending.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/util/EngineFunctions.h"

namespace {

TEST(EngineFunctionsTime, TextsOfSeconds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // For example, 90061 s is 86400 + 3600 + 60 + 1, giving "1d 01:01:01", or 1501 minutes and 1
    // second. Fractions are cut, not rounded: 3599.9 gives 59:59. Negative and NaN inputs read as
    // zero, and huge ones stop at 36600 days, which is 52704000 minutes.
    struct {
        double seconds;
        const char* dhms;
        const char* ms;
    } cases[] = {
        {90061, "1d 01:01:01", "1501:01"},
        {3599.9, "00:59:59", "59:59"},
        {3600, "01:00:00", "60:00"},
        {86399, "23:59:59", "1439:59"},
        {86400, "1d 00:00:00", "1440:00"},
        {0, "00:00:00", "00:00"},
        {61.5, "00:01:01", "01:01"},
        {-5, "00:00:00", "00:00"},
        {nan, "00:00:00", "00:00"},
        {1e300, "36600d 00:00:00", "52704000:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EngineFunctions::TimeToDHMS(c.seconds), c.dhms) << c.seconds;
        EXPECT_EQ(EngineFunctions::TimeToMS(c.seconds), c.ms) << c.seconds;
    }
}

TEST(EngineFunctionsNames, ShortensByCharactersNotBytes) {
    // Up to nine characters are shown whole. From ten on the first eight remain, followed by "..."
    // if showExtend is set, so "abcdefghij" becomes "abcdefgh...".
    struct {
        const char* name;
        bool showExtend;
        const char* shown;
    } cases[] = {
        {"", true, ""},
        {"abcdefghi", true, "abcdefghi"},
        {"abcdefghij", true, "abcdefgh..."},
        {"abcdefghij", false, "abcdefgh"},
        {"一二三四五六七八九", true, "一二三四五六七八九"},
        {"一二三四五六七八九十", true, "一二三四五六七八..."},
        {"ab一二三四五六七八", false, "ab一二三四五六"},
        // Broken bytes count as one character each and never take a whole character with them.
        {"一二三四五六七八\xe4\xb8", true, "一二三四五六七八..."},
        {"\xe4\xb8一二三四五六七八", false, "\xe4\xb8一二三四五六"},
        {"一二三四五六七\xe4\xb8八", false, "一二三四五六七\xe4"},
    };
    for (const auto& c : cases) EXPECT_EQ(EngineFunctions::GetShowedName(c.name, c.showExtend), c.shown) << c.name;
}

class EngineFunctionsScene : public ::testing::Test {
protected:
    void SetUp() override {
        root = vr::SceneObject::create("root");
        a = vr::SceneObject::create("a", &root->transform());
        b = vr::SceneObject::create("b", &a->transform());
        hidden = vr::SceneObject::create("hidden", &root->transform());
        inside = vr::SceneObject::create("target", &hidden->transform());
        // Deactivating the parent also takes "target" out of the active tree, though its own flag
        // is not changed.
        hidden->setActive(false);
    }
    vr::Engine engine;
    vr::SceneObject *root, *a, *b, *hidden, *inside;
};

TEST_F(EngineFunctionsScene, FindInChildSeesOnlyActiveObjects) {
    EXPECT_EQ(EngineFunctions::FindInChild(&root->transform(), "b"), &b->transform());
    // The search includes the object it starts from.
    EXPECT_EQ(EngineFunctions::FindInChild(&root->transform(), "root"), &root->transform());
    EXPECT_EQ(EngineFunctions::FindInChild(&root->transform(), "target"), nullptr);
    EXPECT_EQ(EngineFunctions::FindInChild(nullptr, "b"), nullptr);
}

TEST_F(EngineFunctionsScene, LayersGoToTheObjectAndItsActiveDescendants) {
    EngineFunctions::SetLayerWithChilds(root, 9);
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(b->layer(), 9);
    EXPECT_EQ(hidden->layer(), 0);
    EXPECT_EQ(inside->layer(), 0);
    // Starting at a, the change still reaches its child b, which moves from 9 to 3.
    EngineFunctions::SetGameObjLayer(a, 3);
    EXPECT_EQ(b->layer(), 3);
}

TEST_F(EngineFunctionsScene, ClearListDestroysWhatStillExists) {
    std::vector<vr::Handle<vr::Transform>> list{&a->transform(), &hidden->transform()};
    // Leaves a stale handle in the list, so ClearList has to skip it and still destroy "a".
    hidden->destroyNow();
    EngineFunctions::ClearList(&list);
    EXPECT_TRUE(list.empty());
    // A frame passes before the lookup, so a destroy that is put off until then has taken effect
    // too.
    engine.frame();
    EXPECT_EQ(root->findChild("a"), nullptr);
    // A null list is accepted. The element type is spelled out because nullptr gives the template
    // nothing to deduce from.
    EngineFunctions::ClearList<vr::SceneObject>(nullptr);
}

TEST(EngineFunctionsMaths, ClockwiseRotateAround) {
    // The point lies at offset (1, 0) from the centre (1, 1). A quarter turn clockwise makes that
    // (0, -1), hence (1, 0).
    const vr::Vector3 p = EngineFunctions::ClockwiseRotateAround({2, 1, 0}, {1, 1, 0}, 90);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
}

} // namespace

/*
 * Runs the preload helper frame by frame and checks that each template is copied as a hidden
 * child, that the copies go away again and that the callback comes once at the end, or not at all
 * if the helper is destroyed first.
 */
#include "game/res/ResourcesPreloadHelper.h"
#include "tests/game/res/ResFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class PreloadTest : public ResFixture {
protected:
    ResourcesPreloadHelper& helper = *vr::SceneObject::create("Preload")->addComponent<ResourcesPreloadHelper>();
    size_t copies() const { return helper.gameObject()->children().size(); }
};

TEST_F(PreloadTest, EmptyListCallsBackOnTheNextFrame) {
    int called = 0;
    helper.StartPreload([&] { ++called; });
    frames(1);
    EXPECT_EQ(called, 1);
}

// The checks fall after 2, 12, 72 and 142 frames, or about 0.03, 0.2, 1.2 and 2.37 s. The missing
// path leaves no copy but still counts in the 2.2 s wait, so the callback is not due at the third
// check and has come by the last.
TEST_F(PreloadTest, WarmsEachTemplateUpAndReportsMissingOnes) {
    vr::test::LogCapture log;
    helper.AddPreloadRes("Shared/Prefabs/AudioSource.prefab");
    helper.AddPreloadRes("Scene/Nothing/Here");
    int called = 0;
    helper.StartPreload([&] { ++called; });
    frames(2);
    ASSERT_EQ(copies(), 1u);
    EXPECT_FALSE(helper.gameObject()->children()[0]->activeSelf());
    frames(10); // the next path comes 0.1 s later
    EXPECT_TRUE(log.contains("pref == null preloadResPaths[i]:Scene/Nothing/Here"));
    frames(60);
    EXPECT_EQ(copies(), 0u); // thrown away after a second
    EXPECT_EQ(called, 0);
    frames(70); // 2 paths: 2.2 s
    EXPECT_EQ(called, 1);
}

TEST_F(PreloadTest, ImmediatePreloadAndDestroyedHelperCallsNothing) {
    vr::test::LogCapture log;
    helper.PreloadImmediately(std::vector<std::string>{"Shared/Prefabs/AudioSource", "Missing/One"});
    EXPECT_EQ(copies(), 1u);
    EXPECT_TRUE(log.contains("pref == null paths[i]:Missing/One"));
    frames(30);
    EXPECT_EQ(copies(), 0u);

    // The placeholder is a root object, not a child of the helper, so it disappears only if the
    // helper destroys it. Any component will do here.
    auto* img = vr::SceneObject::create("Img")->addComponent<ResourcesPreloadHelper>();
    helper.temImg = img;
    const vr::Handle<vr::Component> image(img);
    int called = 0;
    helper.StartPreload([&] { ++called; });
    helper.gameObject()->destroy();
    frames(3);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(image); // the placeholder went with the helper
}

} // namespace

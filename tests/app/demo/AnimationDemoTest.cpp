#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

using namespace vr;

// The demo scene headless: the figure runs its whole path with its looping clip, then idles.
TEST(AnimationDemo, RunsThePathAndReportsIt) {
    Engine engine;
    const int errorsBefore = Log::errorCount();
    auto scene = AssetDatabase::instance().load<Template>("Demo/Animation");
    ASSERT_TRUE(scene);
    SceneObject* root = scene->instantiate();
    ASSERT_TRUE(root);
    for (int i = 0; i < 600; ++i) engine.frame();
    const auto& r = engine.report()["animation"];
    EXPECT_FLOAT_EQ(r["pathProgress"].get<float>(), 1.f);
    EXPECT_EQ(r["pathEnds"], 1);
    EXPECT_EQ(r["state"], "Idle");
    // Two footsteps per 0.6 s loop over the ~8.1 s run.
    EXPECT_NEAR(r["footsteps"].get<int>(), 2 * r["pathLength"].get<float>() / 5.f / 0.6f, 2);
    EXPECT_GE(r["uiFades"].get<int>(), 8);
    SceneObject* bar = root->findChild("Canvas/ProgressBar");
    ASSERT_TRUE(bar);
    const auto* fill = bar->getComponent<Image>();
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->imageType(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
    EXPECT_EQ(Log::errorCount(), errorsBefore);
}

// The splash: launch image timing, a sequence that always ends exactly once, and what the
// display opens afterwards.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/shell/ReviewCtrl.h"
#include "game/shell/SplashPanel.h"
#include "tests/game/shell/RecordingGame.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Gives the tests a SplashPanel built from bare scene objects, with no scene file, and a counter
// for its end callback.
class Splash : public ShellFixture {
protected:
    // The Image child exists before the panel component is added, so the panel finds it whenever
    // it looks. Passing false for withImage leaves the child out, which is how a step is made to
    // fail.
    SplashPanel* panel(std::vector<float> showTimes, bool withImage = true) {
        vr::SceneObject* obj = vr::SceneObject::create("LaunchPanel");
        if (withImage) vr::SceneObject::create("Image", &obj->transform())->addComponent<vr::Image>();
        auto* p = obj->addComponent<SplashPanel>();
        for (float t : showTimes)
            p->launchImages.push_back({vr::Sprite::roundedRect(64, 64, 8), t});
        return p;
    }
    // A count and not a flag, so that a second end would show.
    int ends = 0;
};

TEST_F(Splash, EachImageStaysItsTimeAndFadesForAFifthOfASecond) {
    SplashPanel* p = panel({1.0f, 2.0f});
    p->Init([this] { ++ends; });
    double first = -1, fadeOut0 = -1, begin1 = -1, fadeOut1 = -1, end = -1;
    // The cap of 300 frames, 5 s at 60 a second, stops a sequence that never ends from hanging the
    // test.
    for (int i = 0; i < 300 && end < 0; ++i) {
        frames(1);
        const double now = vr::Time::realtimeSinceStartup();
        if (first < 0 && p->curIndex() == 0) first = now;
        if (fadeOut0 < 0 && p->curIndex() == 0 && p->imageHasShowedEnd()) fadeOut0 = now - first;
        if (begin1 < 0 && p->curIndex() == 1) begin1 = now - first;
        if (fadeOut1 < 0 && p->curIndex() == 1 && p->imageHasShowedEnd()) fadeOut1 = now - first;
        if (ends > 0) end = now - first;
    }
    // A milestone shows on the first frame past its nominal time, so it may lag by one frame; the
    // extra millionth absorbs rounding.
    const double frame = 1.0 / 60 + 1e-6;
    for (auto [seen, nominal] : {std::pair{fadeOut0, 1.0}, {begin1, 1.2}, {fadeOut1, 3.2}, {end, 3.4}}) {
        // A milestone never reached is still -1 and fails here.
        EXPECT_GT(seen, nominal) << nominal;
        EXPECT_LE(seen, nominal + frame) << nominal;
    }
    frames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p->inAnim());
}

// No frame runs before the check, so the callback has to come from within Init.
TEST_F(Splash, NoImagesEndAtOnce) {
    panel({})->Init([this] { ++ends; });
    EXPECT_EQ(ends, 1);
}

TEST_F(Splash, AFailingStepStillEndsTheSequenceOnce) {
    SplashPanel* p = panel({1.0f}, false); // nothing to show the images on
    const vr::test::LogCapture log;
    p->Init([this] { ++ends; });
    frames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p->inAnim());
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(Splash, AFailingEndCallbackIsLoggedAndNotRunAgain) {
    SplashPanel* p = panel({0.1f});
    const vr::test::LogCapture log;
    p->Init([this] {
        // Counted before the throw, so a repeated call would show even though the callback never
        // returns normally.
        ++ends;
        throw std::runtime_error("level would not open");
    });
    // The image and its fade take 0.3 s, about 18 frames; the rest would reveal a second call.
    frames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.contains("level would not open"));
}

// The whole splash of a started game, then the level it opens.
struct OpenCase {
    bool requestEnd;
    int launchLevel;
    float before, after; // seconds by which the level is not yet / already open
    std::pair<int, int> opened;
};

class SplashOpens : public Splash, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SplashOpens, TheLevelAfterTheImages) {
    const OpenCase& c = GetParam();
    ReviewCtrl::requestEnd = c.requestEnd;
    LaunchOptions::instance().level = c.launchLevel;
    RecordingGame* game = RecordingGame::Create();
    // The opening falls between the two checks: 2.4 s is 144 frames, and the level is due at 2.5
    // s.
    frames(int(c.before * 60));
    EXPECT_TRUE(game->entered.empty());
    frames(int((c.after - c.before) * 60));
    // Static state outlives the test, so it is put back before the ASSERT, which could return
    // early.
    ReviewCtrl::requestEnd = true;
    ASSERT_EQ(game->entered.size(), 1u);
    EXPECT_EQ(game->entered[0], c.opened);
    EXPECT_EQ(Game::s_CurLevel(), c.opened.first);
}

// Two images of 1 s each, 0.2 s of fade each, then 0.1 s (or 3.1 s while a request runs).
INSTANTIATE_TEST_SUITE_P(Table, SplashOpens,
                         ::testing::Values(OpenCase{true, -1, 2.4f, 2.6f, {1, 1}},
                                           OpenCase{true, 3, 2.4f, 2.6f, {3, 3}},
                                           OpenCase{true, 99, 2.4f, 2.6f, {4, 4}},
                                           OpenCase{false, -1, 5.4f, 5.6f, {1, 1}}));

} // namespace

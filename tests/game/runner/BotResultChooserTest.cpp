// The bot on the result screen: after a seeded look it taps the screen's buttons through the
// pointer path: on a win the ×10 bonus once, then next; on a loss skip, then again when the
// skip did not pay; a failure notice is closed first.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/meta/MResultUIViewController.h"
#include "game/nav/NoticePanel.h"
#include "game/runner/BotResultChooser.h"
#include "game/util/LaunchOptions.h"
#include "tests/game/meta/MetaFixture.h"

VR_REGISTER_COMPONENT(RecordingGame);

namespace {

class BotResult : public MetaFixture {
protected:
    BotResult() {
        MResultUIViewController::adManager(&ads);
        MResultUIViewController::s_count = 0;
        MResultUIViewController::ShowAdCount = 1000; // no interstitial in the way
        vr::Renderer::current().setHeadlessScreenSize(540, 960);
        vr::UiSystem::tryCurrent()->layout();
        vr::SceneObject* screen = nav->gameObject();
        screen->addComponent<vr::RectTransform>();
        screen->addComponent<vr::CanvasScaler>();
        screen->addComponent<vr::Canvas>()->placeOnScreen(vr::UiSystem::tryCurrent()->screenSize());
        // The splash asks for the first level on its own; that entry is not the bot's.
        until([&] { return !game->entered.empty(); });
        game->entered.clear();
    }
    ~BotResult() override { MResultUIViewController::adManager(nullptr); }

    MResultUIViewController* show(bool win, float coin) {
        PersonalResultPanelData data;
        data.win = win;
        data.coin = coin;
        data.star = win ? 3 : 0;
        data.level = 4;
        data.mapId = 2;
        auto* display = nav->LoadDisplay<MResultUIViewController>();
        display->Init(data);
        chooser = BotResultChooser::Ensure();
        return display;
    }
    // Frames until `done` holds (at most `limit`); the frames it took, or -1.
    int until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }
    int requests() const { return ads.videoCounts().requests; }

    BotResultChooser* chooser = nullptr;
};

// What the advert does to each press, and where the bot ends up.
struct Outcome {
    const char* name;
    bool win;
    const char* advert; // "reward", "close" (skipped) or "fail"
    double coins;       // the bonus credited
    bool again;         // replays the level (else goes on to the next)
};

class BotResultOutcomes : public BotResult, public ::testing::WithParamInterface<Outcome> {};

TEST_P(BotResultOutcomes, OneAdvertThenOnChoice) {
    const Outcome& c = GetParam();
    show(c.win, 30);
    ASSERT_GE(until([&] { return requests() == 1; }), BotResultChooser::firstLookMin) << "it looks first";
    if (std::string(c.advert) == "fail") {
        ad->Fire("fail", "no fill");
        ASSERT_TRUE(game->noticePanel()->isShowingNotice());
        ASSERT_GT(until([&] { return !game->noticePanel()->isShowingNotice(); }), 0) << "the notice is closed";
        EXPECT_TRUE(game->entered.empty()) << "one step at a time";
    } else {
        ad->Fire(c.advert);
        if (std::string(c.advert) == "reward") ad->Fire("close");
    }
    ASSERT_GT(until([&] { return !game->entered.empty(); }), 0);
    EXPECT_EQ(requests(), 1) << "one advert per screen";
    EXPECT_DOUBLE_EQ(game->user()->coin(), c.coins);
    EXPECT_EQ(game->entered.front() == std::make_pair(4, 2), c.again) << game->entered.front().first;
    frames(120);
    EXPECT_EQ(game->entered.size(), 1u) << "one choice per screen";
    EXPECT_FALSE(chooser->finger().down());
}

INSTANTIATE_TEST_SUITE_P(
    Bot, BotResultOutcomes,
    ::testing::Values(Outcome{"WinBonusPaid", true, "reward", 270, false},
                      Outcome{"WinBonusSkipped", true, "close", 0, false},
                      Outcome{"WinBonusFailed", true, "fail", 0, false},
                      Outcome{"LossSkipPaid", false, "reward", 0, false},
                      Outcome{"LossSkipSkipped", false, "close", 0, true},
                      Outcome{"LossSkipFailed", false, "fail", 0, true}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// The same seed gives the same look; the look lasts as long as a person's glance.
TEST_F(BotResult, TheFirstTapComesAfterASeededLook) {
    auto firstTap = [&](uint32_t seed) {
        LaunchOptions::instance().seed = seed;
        if (chooser) chooser->gameObject()->destroy();
        chooser = nullptr;
        frames(1);
        const int before = requests();
        show(true, 30);
        const int took = until([&] { return requests() > before; });
        ad->Fire("close");
        return took;
    };
    const int a = firstTap(5);
    EXPECT_GE(a, BotResultChooser::firstLookMin);
    EXPECT_LE(a, BotResultChooser::firstLookMax + 4); // the tap reaches the screen two frames later
    EXPECT_EQ(firstTap(5), a);
}

// While an advert is open the screen takes no choice: the bot waits, however long it runs.
TEST_F(BotResult, PressesNothingWhileAnAdvertIsOpen) {
    MResultUIViewController* d = show(true, 30);
    d->OnClickAdMulti(); // an advert opens and is never answered
    frames(400);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(chooser->taps(), 0);
    EXPECT_TRUE(game->entered.empty());
}

} // namespace

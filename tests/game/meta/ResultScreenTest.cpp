// The result screen: stars one after another, the ×10 bonus credited once and saved before it
// shows, one choice per screen, advert answers after the screen is gone, interstitial gaps.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/meta/MResultUIViewController.h"
#include "game/meta/ResultSceneUI.h"
#include "game/meta/Star.h"
#include "game/shell/GameUser.h"
#include "game/util/Localization.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

class ResultScreen : public MetaFixture {
protected:
    // The advert manager and both interstitial counters are static and outlive a screen, so each
    // test sets them to the same start.
    ResultScreen() {
        MResultUIViewController::adManager(&ads);
        MResultUIViewController::s_count = 0;
        MResultUIViewController::ShowAdCount = 1;
    }
    // The manager is a member of the fixture. This body runs before the base class destroys it, so
    // the static pointer is cleared while its target still exists.
    ~ResultScreen() override { MResultUIViewController::adManager(nullptr); }

    // Opens a screen as the game would after a level. It does not credit `coin` to the user; a
    // test that needs the level's pay in the profile adds it first.
    MResultUIViewController* show(bool win, float coin, int star = 3, int level = 4) {
        PersonalResultPanelData data;
        data.win = win;
        data.coin = coin;
        data.star = star;
        data.level = level;
        data.mapId = 2;
        auto* display = nav->LoadDisplay<MResultUIViewController>();
        display->Init(data);
        frames(3);
        return display;
    }
    // Moves the game on by 60 frames, so other timed things on the screen advance too.
    std::string coinText(MResultUIViewController* d) {
        frames(60); // the roll-up ends on the exact value
        return d->panel()->addScoreText->text();
    }
    double coins() { return game->user()->coin(); }
    // Reads the saved profile, not the live user. -1 means that no coins were stored, which keeps
    // that case apart from a stored 0.
    double storedCoins() { return storedProfile().value("coin", -1.0); }
};

TEST_F(ResultScreen, StarsFillOneAfterAnother) {
    // The three frames run by show() are about 0.05 s, so only the first star is filled. Twenty
    // more reach about 0.38 s, past the second star's 0.3 s, and the last 60 give a wrongly filled
    // third star time to appear.
    MResultUIViewController* d = show(true, 30, 2);
    ResultSceneUI* panel = d->panel();
    ASSERT_NE(panel, nullptr);
    auto filled = [&] {
        std::vector<bool> out;
        for (const auto& s : panel->stars())
            out.push_back(s && s->shown());
        return out;
    };
    // Three stars; the first fills at once, the second 0.3 s later, the third stays empty.
    EXPECT_EQ(filled(), (std::vector<bool>{true, false, false}));
    frames(20);
    EXPECT_EQ(filled(), (std::vector<bool>{true, true, false}));
    frames(60);
    EXPECT_EQ(filled(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(panel->winGo->activeSelf());
    EXPECT_FALSE(panel->loseGo->activeSelf());
}

// The card names the level as the home does, in the player's language.
TEST_F(ResultScreen, TheCardShowsTheLevelsLocalizedTitle) {
    struct Case {
        LanguageType language;
        bool win;
        const char* title;
    } cases[] = {{LanguageType::EN, true, "Level 4"}, {LanguageType::EN, false, "Level 4"},
                 {LanguageType::CN, true, "\u7b2c4\u5173"}, {LanguageType::TC, false, "\u7b2c4\u95dc"}};
    // The language is set and its texts loaded before each screen opens, since the title is
    // written when the screen is shown.
    for (const Case& c : cases) {
        Localization::setLanguage(c.language);
        Localization::instance().LoadData();
        MResultUIViewController* d = show(c.win, 30, 2);
        EXPECT_EQ(TextAt(d->panel()->gameObject(), "Card/Level"), c.title) << ToString(c.language);
    }
    // The language is shared by the whole process, so English is put back for the tests that
    // follow.
    Localization::setLanguage(LanguageType::EN);
    Localization::instance().LoadData();
}

TEST_F(ResultScreen, LossShowsTheCoinsNoStarsAndNoBonus) {
    MResultUIViewController* d = show(false, 7, 0);
    EXPECT_TRUE(d->panel()->stars().empty());
    EXPECT_TRUE(d->panel()->loseGo->activeSelf());
    EXPECT_FALSE(d->panel()->adMultiBtn->gameObject()->activeSelf());
    EXPECT_EQ(coinText(d), "7");
    // Calls the handler directly, past the hidden button: a loss must refuse the bonus itself and
    // ask for no advert.
    d->OnClickAdMulti();
    EXPECT_EQ(ads.videoCounts().requests, 0);
}

// The level has already paid once, so ten times the pay means nine more: 30 paid gives 270
// credited and 300 shown.
struct BonusCase {
    float coin;
    double credited; // on top of what the level paid
    const char* shown;
};
class Bonus : public ResultScreen, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(Bonus, CreditsNineTimesWhatTheLevelPaidOnce) {
    const BonusCase& c = GetParam();
    // Starts from 100 coins plus the pay, so a bonus wrongly taken from the whole balance would
    // show. For 30 the balance goes from 130 to 400.
    game->user()->UpdateCoin(100 + c.coin, false); // the level's pay, credited when it ended
    MResultUIViewController* d = show(true, c.coin);
    d->OnClickAdMulti();
    d->OnClickAdMulti(); // a double click asks one advert
    EXPECT_EQ(ads.videoCounts().requests, 1);
    ad->Fire("opening");
    ad->Fire("reward");
    ad->Fire("close");
    EXPECT_DOUBLE_EQ(coins(), 100 + c.coin + c.credited);
    // Compared before coinText runs any further frames, so the save cannot wait for the roll-up to
    // finish.
    EXPECT_DOUBLE_EQ(storedCoins(), coins()); // saved before it shows
    EXPECT_FALSE(d->panel()->adMultiBtn->gameObject()->activeSelf());
    EXPECT_EQ(coinText(d), c.shown);
    d->OnClickAdMulti(); // once per screen
    EXPECT_EQ(ads.videoCounts().requests, 1);
    EXPECT_DOUBLE_EQ(coins(), 100 + c.coin + c.credited);
}

// 12.5 checks that fractions are kept: 112.5 more makes 125. With no pay the advert is still asked
// for, but it credits 0.
INSTANTIATE_TEST_SUITE_P(Table, Bonus,
                         ::testing::Values(BonusCase{30, 270, "300"}, BonusCase{12.5f, 112.5, "125"},
                                           BonusCase{0, 0, "0"}));

// A close without a reward before it counts as a skip. Neither outcome uses up the bonus, and the
// second request shows that the button works again after the first.
TEST_F(ResultScreen, SkippedOrFailedBonusLeavesTheCoinsAndMayBeTriedAgain) {
    MResultUIViewController* d = show(true, 30);
    d->OnClickAdMulti();
    ad->Fire("close"); // closed early: a skip
    d->OnClickAdMulti();
    ad->Fire("fail", "no fill");
    EXPECT_EQ(ads.videoCounts().requests, 2);
    EXPECT_DOUBLE_EQ(coins(), 0);
    EXPECT_FALSE(d->bonusTaken());
    EXPECT_TRUE(d->panel()->adMultiBtn->gameObject()->activeSelf());
}

TEST_F(ResultScreen, OneChoicePerScreen) {
    MResultUIViewController* d = show(true, 30, 3, 4);
    // Next twice and then Again stand for hasty clicks; the first choice wins and one level is
    // entered.
    d->panel()->nextBtn->press();
    d->panel()->nextBtn->press();
    d->OnClickAgain();
    ASSERT_EQ(game->entered.size(), 1u);
}

TEST_F(ResultScreen, TheBackKeyLeavesToTheLevelsHomeOnce) {
    MResultUIViewController* d = show(true, 30, 3, 4);
    EXPECT_TRUE(d->OnBackKey());
    // The second press is still reported as handled, though it enters nothing more.
    EXPECT_TRUE(d->OnBackKey());
    d->panel()->nextBtn->press();
    ASSERT_EQ(game->entered.size(), 1u);
    EXPECT_EQ(game->entered[0].first, Game::LevelOfCounter(Game::s_CurLevel(), Game::maxLevel()));
}

TEST_F(ResultScreen, EachScreenIsReportedWithWhatItPaid) {
    // Clears what earlier code may have reported, because the whole list is compared below.
    engine.report().erase("results");
    MResultUIViewController* won = show(true, 30, 2, 4);
    // The bonus is earned after the screen has opened, yet this screen's single entry must contain
    // it: 9 × 30 = 270.
    won->OnClickAdMulti();
    ad->Fire("reward");
    ad->Fire("close");
    won->gameObject()->destroy();
    // The loss is given 7 coins and 3 stars on purpose. Its entry keeps 7 as the score but reports
    // 0 coins and 0 stars.
    show(false, 7, 3, 5);
    const nlohmann::json expected = {
        {{"level", 4}, {"mapId", 2}, {"win", true}, {"score", 30.0}, {"coin", 30.0}, {"star", 2}, {"bonus", 270.0}},
        {{"level", 5}, {"mapId", 2}, {"win", false}, {"score", 7.0}, {"coin", 0.0}, {"star", 0}, {"bonus", 0}}};
    EXPECT_EQ(engine.report()["results"], expected);
}

// Two clicks ask for one advert, and nothing is entered until it has been rewarded and closed.
// After that the screen has made its choice, so another Skip asks for no new advert.
TEST_F(ResultScreen, SkipWaitsForItsAdvertAndADoubleClickSkipsOneLevel) {
    MResultUIViewController* d = show(false, 0, 0, 4);
    d->OnClickSkip();
    d->OnClickSkip();
    d->OnClickAgain(); // the advert is open: nothing
    EXPECT_EQ(ads.videoCounts().requests, 1);
    EXPECT_TRUE(game->entered.empty());
    ad->Fire("reward");
    ad->Fire("close");
    ASSERT_EQ(game->entered.size(), 1u);
    d->OnClickSkip();
    EXPECT_EQ(ads.videoCounts().requests, 1);
}

TEST_F(ResultScreen, AnAdvertAnswerAfterTheScreenIsGoneIsDropped) {
    MResultUIViewController* d = show(true, 30);
    d->OnClickAdMulti();
    d->gameObject()->destroy();
    // The frame lets the screen really go before the network answers, so the callbacks find no
    // screen to credit.
    frames(1);
    ad->Fire("reward");
    ad->Fire("close");
    EXPECT_DOUBLE_EQ(coins(), 0);
    // 0 rather than -1: the profile was saved with its coins, and the late reward added nothing.
    EXPECT_EQ(storedCoins(), 0);
}

TEST_F(ResultScreen, InterstitialOnTheFirstScreenThenEveryOneToThree) {
    // Seeds the engine's random numbers and resets both static counters, so two runs with one seed
    // start alike. Returns the indexes of the screens that showed an interstitial, out of 30 that
    // alternate between win and loss.
    auto sequence = [&](uint32_t seed) {
        engine.random().setSeed(seed);
        MResultUIViewController::s_count = 0;
        MResultUIViewController::ShowAdCount = 1;
        std::vector<int> shown;
        for (int screen = 0; screen < 30; ++screen) {
            // `calls` keeps growing over all screens and seeds, so a new advert is recognised by
            // the count rising, not by its value.
            const int before = int(std::count(calls.begin(), calls.end(), "fake.ShowInterstitialAd"));
            MResultUIViewController* d = show(screen % 2 == 0, 10);
            frames(3);
            if (int(std::count(calls.begin(), calls.end(), "fake.ShowInterstitialAd")) > before)
                shown.push_back(screen);
            d->gameObject()->destroy();
            // Closes the interstitial before the next screen opens, so an advert still open cannot
            // affect the next one.
            ad->Fire("i.close");
        }
        return shown;
    };
    for (uint32_t seed : {1u, 5u, 77u}) {
        const std::vector<int> shown = sequence(seed);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), 0) << "seed " << seed;
        // The differences between neighbouring indexes: adverts on screens 0, 2 and 5 give gaps of
        // 2 and 3.
        std::set<int> gaps;
        for (size_t i = 1; i < shown.size(); ++i)
            gaps.insert(shown[i] - shown[i - 1]);
        for (int gap : gaps)
            EXPECT_TRUE(gap >= 1 && gap <= 3) << "seed " << seed << " gap " << gap;
        // The same seed must give the same screens again, which fails if the gaps come from any
        // other source of chance or from state left by the first run.
        EXPECT_EQ(sequence(seed), shown) << "seed " << seed << " replays";
    }
}

} // namespace

// Rank tables and the rank widget: lookups on 1-based and 5-based tables, refused tables, the
// points text at the last rank, badges below the table, an animation on a hidden widget.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/meta/RankProgress.h"
#include "game/meta/RankUpData.h"
#include "game/shell/GameUser.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/game/meta/MetaWidgets.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

// Each line is a rank and its points. The result is null when the table is refused, so tests
// assert it before use.
std::shared_ptr<const RankUpData> Table(std::vector<RankUpStruct> lines) {
    return RankUpData::Create(std::move(lines));
}

struct RankCase {
    int64_t points;
    int rank;
    int64_t rankUpPoints;
};

// With 0 points the rank is already 1, and exactly 300 points is rank 3, so reaching a line's
// points leaves that rank. GetRankUpPoints takes the rank as a position counted from 0: 150 points
// is rank 2, and position 2 holds 600. Rank 3 has no such position and gives noNextRankPoints.
TEST(RankUpData, OneBasedTable) {
    const auto table = Table({{1, 100}, {2, 300}, {3, 600}});
    ASSERT_TRUE(table);
    for (const RankCase& c :
         {RankCase{0, 1, 300}, RankCase{50, 1, 300}, RankCase{150, 2, 600},
          RankCase{300, 3, RankUpData::noNextRankPoints}, RankCase{1000, 3, RankUpData::noNextRankPoints}}) {
        EXPECT_EQ(table->GetRank(c.points), c.rank) << c.points;
        EXPECT_EQ(table->GetRankUpPoints(c.points), c.rankUpPoints) << c.points;
    }
    // GetTitle looks up by rank number, not position: rank 2 is the line with 300, and ranks 0 and
    // 4 have no line.
    EXPECT_EQ(table->GetTitle(2)->rankUpPoints, 300);
    EXPECT_FALSE(table->GetTitle(0));
    EXPECT_FALSE(table->GetTitle(4));
}

// Ranks need not start at 1. 150 points falls on the second line, which is rank 6 here, and the
// lowest and highest ranks come from the table's ends.
TEST(RankUpData, FiveBasedTableHasNoLineToDereference) {
    const auto table = Table({{5, 100}, {6, 300}, {7, 600}});
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRank(150), 6);
    EXPECT_EQ(table->GetMinRank(), 5);
    EXPECT_EQ(table->GetMaxRank(), 7);
    // Positions 6 and 7 are outside the table: no next rank rather than a bad read.
    EXPECT_EQ(table->GetRankUpPoints(150), RankUpData::noNextRankPoints);
}

// Refusal is a null table. The points must not fall from one line to the next, as 300 then 100 do.
TEST(RankUpData, EmptyAndUnsortedTablesAreRefused) {
    EXPECT_FALSE(Table({}));
    EXPECT_FALSE(Table({{1, 300}, {2, 100}}));
}

class RankWidget : public ShellFixture {
protected:
    RankWidget() {
        vr::SceneObject* root = MetaWidgets::Object("Rank", nullptr);
        widget = root->addComponent<RankProgress>();
        widget->pointsProgress = MetaWidgets::Add<vr::Slider>("Bar", root);
        widget->pointsText = MetaWidgets::Label("Points", root);
        widget->curRankText = MetaWidgets::Label("Cur", root);
        // The label sits inside its own "Next" object because the widget hides the label's parent
        // at the last rank; directly under the root, that would hide the whole widget.
        widget->nextRankText = MetaWidgets::Label("Text", MetaWidgets::Object("Next", root));
        widget->curLvIcon = MetaWidgets::Add<vr::Image>("CurIcon", root);
        widget->nextLvIcon = MetaWidgets::Add<vr::Image>("NextIcon", root);
    }
    RankProgress* widget = nullptr;
};

TEST_F(RankWidget, ShowsTheWayToTheNextRank) {
    // 150 is past 100 but short of 300, so the rank is 2. The text and the bar's maximum use that
    // rank's own line, 300, not the 600 that GetRankUpPoints gives for the same points.
    widget->Init(150, Table({{1, 100}, {2, 300}, {3, 600}}));
    EXPECT_EQ(widget->pointsText->text(), "150 / 300");
    EXPECT_EQ(widget->curRankText->text(), "2");
    EXPECT_EQ(widget->nextRankText->text(), "3");
    EXPECT_TRUE(widget->curLvIcon->gameObject()->activeSelf()); // the badge exists
    EXPECT_NE(widget->curLvIcon->sprite(), nullptr);
    EXPECT_FLOAT_EQ(widget->pointsProgress->maxValue(), 300);
}

TEST_F(RankWidget, AtTheLastRankTheWayIsEndless) {
    widget->Init(1000, Table({{1, 100}, {2, 300}, {3, 600}}));
    EXPECT_EQ(widget->pointsText->text(), "1000 / ∞");
    EXPECT_FALSE(widget->nextRankText->transform().parent()->gameObject()->activeSelf());
    EXPECT_FALSE(widget->nextLvIcon->gameObject()->activeSelf());
}

TEST_F(RankWidget, BelowTheTableNoBadgeShows) {
    // InitUI is called directly with rank 0, because the table gives rank 1 even for 0 points and
    // Init would not get below it.
    widget->InitUI(0, 100, 0, 1, 3);
    EXPECT_FALSE(widget->curLvIcon->gameObject()->activeSelf());
    EXPECT_FALSE(widget->curRankText->gameObject()->activeSelf());
}

TEST_F(RankWidget, CountsUpAndEndsExactlyOnTheTarget) {
    const auto table = Table({{1, 100}, {2, 300}, {3, 600}});
    widget->Init(50, table);
    bool ended = false;
    // The count from 50 to 450 passes 100 and 300, so the rank must climb from 1 to 3 on the way.
    widget->FromToAnim(50, 450, [&] { ended = true; });
    // At 60 frames a second this is half a second, with the count still running; the 80 frames
    // after it bring the total to about 1.8 seconds, by when it must have ended.
    frames(30);
    EXPECT_FALSE(ended);
    frames(80);
    EXPECT_TRUE(ended);
    EXPECT_EQ(widget->pointsText->text(), "450 / ∞");
    EXPECT_EQ(widget->curRankText->text(), "3");
}

TEST_F(RankWidget, AHiddenWidgetJumpsToTheTargetWithoutEnding) {
    widget->Init(50, Table({{1, 100}, {2, 300}, {3, 600}}));
    widget->gameObject()->setActive(false);
    bool ended = false;
    widget->FromToAnim(50, 150, [&] { ended = true; });
    // More frames than the visible count needs above, so a callback that was merely late would be
    // caught.
    frames(120);
    EXPECT_FALSE(ended);
    EXPECT_EQ(widget->curPoints(), 150);
    EXPECT_EQ(widget->pointsText->text(), "150 / 300");
}

} // namespace

// The result screen's rank strip: the game's table, stars summed over the profile's levels,
// the bar counted from the stars before the result to those after.
class RankOnResult : public MetaFixture {};

TEST_F(RankOnResult, TheStripShowsTheRankOfTheStarsEarned) {
    const auto table = RankProgress::Table();
    ASSERT_TRUE(table);
    GameUser* user = game->user();
    user->UpdateLevelStar(1, 3);
    user->UpdateLevelStar(2, 2);
    EXPECT_EQ(RankProgress::TotalStars(*user), 5);
    auto* parent = vr::SceneObject::create("ResultPanel");
    // Counts from 2 stars before the result to 5 after it; 5 is the sum of the 3 and 2 stars set
    // on the profile.
    RankProgress* rank = RankProgress::ShowStars(&parent->transform(), 2, 5);
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->gameObject()->transform().parent(), &parent->transform());
    // The length of the animation in frames at 60 a second, with half a second to spare.
    frames(int(RankProgress::animTime * 60) + 30);
    EXPECT_EQ(rank->curPoints(), 5);
    // The expected rank is taken from the game's own table, so the test survives a change of its
    // numbers.
    EXPECT_EQ(TextAt(rank->gameObject(), "Cur/Number"), std::to_string(table->GetRank(5)));
}

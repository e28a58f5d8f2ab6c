// The level list: one item per level with its stars, locked items inert, rebuilt on every
// opening, a choice starts the level, back returns to the display that opened it.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/meta/MMapListViewController.h"
#include "game/meta/MapListItem.h"
#include "game/meta/MapListPanel.h"
#include "game/shell/GameUser.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

class LevelList : public MetaFixture {
protected:
    // Opens a plain display first and keeps it in `hud`, so the list has something beneath it to
    // go back to. The list takes over `data`, and the frames let its items appear before the
    // caller looks at them.
    MMapListViewController* openList(std::unique_ptr<MapListPanelData> data) {
        hud = nav->LoadDisplay<ViewController>();
        frames(3);
        auto* list = nav->LoadDisplay<MMapListViewController>({}, false);
        list->Init(std::move(data));
        frames(3);
        return list;
    }
    // Skips empty handles and returns raw pointers, which are good until the list is rebuilt; a
    // test that outlives a rebuild must keep the handles.
    static std::vector<MapListItem*> items(const MMapListViewController* list) {
        std::vector<MapListItem*> out;
        for (const auto& h : list->panel()->itemList())
            if (h) out.push_back(h.get());
        return out;
    }
    ViewController* hud = nullptr;
};

// Level 7 carries the current mark, and levels 2 and 5 have 3 and 1 stars. The remaining levels
// must show none, and all twenty items are open.
TEST_F(LevelList, ShowsEveryLevelWithItsStarsAndMarksThePlayersLevel) {
    game->user()->UpdateLevel(7);
    game->user()->UpdateLevelStar(2, 3);
    game->user()->UpdateLevelStar(5, 1);
    MMapListViewController* list = openList(MMapListViewController::BuildData(20));
    ASSERT_NE(list->panel(), nullptr);
    const std::vector<MapListItem*> shown = items(list);
    ASSERT_EQ(shown.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        MapListItem* item = shown[size_t(i)];
        const int level = i + 1;
        EXPECT_EQ(item->lvText->text(), std::to_string(level));
        EXPECT_TRUE(item->activeGo->activeSelf());
        EXPECT_FALSE(item->disactiveGo->activeSelf());
        const int stars = level == 2 ? 3 : level == 5 ? 1 : 0;
        // Star s is lit when s is below the count, so one star lights index 0 and leaves 1 and 2
        // dark.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(item->stars[size_t(s)]->activeSelf(), s < stars) << level;
        EXPECT_EQ(item->curGo->activeSelf(), level == 7) << level;
    }
}

// The data is written by hand because BuildData gives open items in the test above, even past the
// player's level.
TEST_F(LevelList, LockedItemsShowAQuestionMarkAndAreInert) {
    auto data = std::make_unique<MapListPanelData>();
    // Each entry is the level, whether it is open, and its stars: 1 to 3 are open, 4 to 6 locked.
    // Index 3 is therefore the first locked item.
    for (int level = 1; level <= 6; ++level)
        data->itemDatas.push_back({level, level <= 3, 0});
    MMapListViewController* list = openList(std::move(data));
    const std::vector<MapListItem*> shown = items(list);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[2]->lvText->text(), "3");
    EXPECT_EQ(shown[3]->lvText->text(), "?");
    EXPECT_TRUE(shown[3]->disactiveGo->activeSelf());
    EXPECT_FALSE(shown[3]->activeGo->activeSelf());
    // Tries both ways in, the handler itself and the button, since either could start a level.
    shown[3]->OnClick();
    shown[3]->gameObject()->getComponent<vr::Button>()->press();
    EXPECT_TRUE(game->entered.empty());
}

TEST_F(LevelList, ReopeningRebuildsTheItems) {
    MMapListViewController* list = openList(MMapListViewController::BuildData(12));
    const std::vector<vr::Handle<MapListItem>> first = list->panel()->itemList(); // handles: the items go
    list->Init(MMapListViewController::BuildData(5));
    // The handles are checked a frame after the second Init, when the first twelve items must be
    // gone.
    frames(1);
    EXPECT_EQ(items(list).size(), 5u);
    for (const auto& old : first)
        EXPECT_FALSE(old) << "an item of the first opening remains";
    // Counts what is active under the parent, not what the panel's own list says, so an old item
    // left on screen would be found.
    size_t children = 0;
    for (const auto& child : list->panel()->itemParent->children())
        if (child->activeSelf()) ++children;
    EXPECT_EQ(children, 5u);
}

TEST_F(LevelList, ChoosingALevelStartsItAsTheCurrentOneOnce) {
    MMapListViewController* list = openList(MMapListViewController::BuildData(20));
    // Index 4 is level 5, and index 6 below is level 7. A second entry in `entered` would mean
    // that the later press also got through.
    MapListItem* five = items(list)[4];
    five->gameObject()->getComponent<vr::Button>()->press();
    items(list)[6]->OnClick(); // a second press while the level loads
    ASSERT_EQ(game->entered.size(), 1u);
    EXPECT_EQ(game->entered[0].first, 5); // map id 0: the game picks the level's map
    EXPECT_EQ(Game::s_CurLevel(), 5);
}

TEST_F(LevelList, BackReturnsToTheDisplayThatOpenedIt) {
    MMapListViewController* list = openList(MMapListViewController::BuildData(3));
    list->panel()->GoBack();
    // Forty frames leave time for the list to close before the top display is read.
    frames(40);
    EXPECT_EQ(nav->GetPeek(), hud);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_TRUE(game->entered.empty());
}

// The number at the front of the text counts and the rest is dropped, so "7x" reads as 7. Text
// without a number gives 0, and so do "nan" and "inf", which could otherwise upset later time
// arithmetic.
TEST_F(LevelList, StoredRefreshTimeReadsLeniently) {
    const std::pair<const char*, double> cases[] = {{"", 0},    {"abc", 0},     {"nan", 0},
                                                    {"inf", 0}, {"12.5", 12.5}, {"7x", 7}};
    for (const auto& [stored, expected] : cases) {
        store().setString(MMapListViewController::LastRequestMapListTimeKey, stored);
        EXPECT_DOUBLE_EQ(MMapListViewController::lastRequestMapListTime(), expected) << stored;
    }
    // With an argument the function stores the time; without one it reads it back.
    MMapListViewController::lastRequestMapListTime(42.25);
    EXPECT_DOUBLE_EQ(MMapListViewController::lastRequestMapListTime(), 42.25);
}

} // namespace

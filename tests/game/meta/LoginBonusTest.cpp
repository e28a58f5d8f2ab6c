// The login bonus tiles: collected days move to the end, a second Init replaces the tiles,
// states outside the three hide every group.
#include <gtest/gtest.h>

#include "game/meta/LoginBonusItem.h"
#include "game/meta/LoginBonusPanel.h"
#include "tests/game/meta/MetaWidgets.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

// Builds a panel with a single tile as the pattern for the others. The unnamed namespace keeps
// this class apart from the game's LoginBonus when the tests are linked.
class LoginBonus : public ShellFixture {
protected:
    LoginBonus() {
        vr::SceneObject* root = MetaWidgets::Object("Bonus", nullptr);
        // The root stays inactive while the parts are joined and is switched on last, so the panel
        // does not become active with its references still null.
        root->setActive(false);
        panel = root->addComponent<LoginBonusPanel>();
        row = MetaWidgets::Object("Row", root);
        vr::SceneObject* tile = MetaWidgets::Object("Tile", row);
        auto* item = tile->addComponent<LoginBonusItem>();
        item->canGetGo = MetaWidgets::Object("CanGet", tile);
        item->obtainedGo = MetaWidgets::Object("Obtained", tile);
        item->lockGo = MetaWidgets::Object("Lock", tile);
        item->bg = tile->addComponent<vr::Image>();
        item->title = MetaWidgets::Label("Title", tile);
        panel->itemsParent = row;
        panel->itemPref = item;
        root->setActive(true);
    }
    // Reads the days in the order in which the row holds its children, which is the order on
    // screen. Destroyed tiles are skipped because they may still be listed until a frame has run,
    // and these tests run none after Init.
    std::vector<int> order() const {
        std::vector<int> days;
        for (const auto& child : row->children())
            if (child->activeSelf() && !child->destroyed())
                if (auto* tile = child->getComponent<LoginBonusItem>()) days.push_back(tile->day());
        return days;
    }
    // Status i becomes day i + 1. In the rows below 3 is collected, 2 ready to collect and 1
    // locked.
    static std::vector<LoginBonusItemData> Week(std::vector<int> statuses) {
        std::vector<LoginBonusItemData> days;
        for (size_t i = 0; i < statuses.size(); ++i)
            days.push_back({int(i) + 1, statuses[i]});
        return days;
    }
    LoginBonusPanel* panel = nullptr;
    vr::SceneObject* row = nullptr;
};

// Days 1 and 2 are collected and move behind 3 to 7, each group keeping its own order.
TEST_F(LoginBonus, CollectedDaysGoToTheEndInInputOrder) {
    panel->Init(Week({3, 3, 2, 1, 1, 1, 1}), {});
    EXPECT_EQ(order(), (std::vector<int>{3, 4, 5, 6, 7, 1, 2}));
    // items() keeps the input order although the row does not: index 2 is day 3, which stands
    // first on screen.
    LoginBonusItem* three = panel->items()[2].get();
    EXPECT_TRUE(three->canGetGo->activeSelf());
    EXPECT_FALSE(three->lockGo->activeSelf());
}

// Days 2 and 3 come before the collected day 1, and nothing of the first seven is left over.
TEST_F(LoginBonus, ASecondInitReplacesTheTiles) {
    panel->Init(Week({3, 3, 2, 1, 1, 1, 1}), {});
    panel->Init(Week({3, 2, 1}), {});
    EXPECT_EQ(panel->items().size(), 3u);
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1}));
}

// The click reports the tile to the callback, and Refresh then changes it by day number, not by
// index. The row stays 3, 4, 1, 2, whereas a new Init with day 3 collected would give 4, 1, 2, 3.
TEST_F(LoginBonus, RefreshRestatesOneTileInPlace) {
    std::vector<int> got;
    panel->Init(Week({3, 3, 2, 1}), [&](LoginBonusItem* tile) { got.push_back(tile->day()); });
    panel->items()[2]->OnClickGet();
    panel->Refresh(3, LoginBonusItemData::Status_Obtained);
    EXPECT_EQ(got, (std::vector<int>{3}));
    EXPECT_TRUE(panel->items()[2]->obtainedGo->activeSelf());
    EXPECT_EQ(order(), (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(LoginBonus, AnUnknownStateHidesEveryGroupAndKeepsThePlate) {
    panel->Init(Week({1}), {});
    LoginBonusItem* tile = panel->items()[0].get();
    // The colour set for the locked state is noted first, as status 7 must leave it unchanged.
    const vr::Color plate = tile->bg->color();
    tile->Refresh(7);
    EXPECT_FALSE(tile->canGetGo->activeSelf());
    EXPECT_FALSE(tile->obtainedGo->activeSelf());
    EXPECT_FALSE(tile->lockGo->activeSelf());
    EXPECT_EQ(tile->bg->color(), plate);
}

} // namespace

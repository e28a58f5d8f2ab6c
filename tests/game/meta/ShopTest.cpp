// The shop's tabs and entries, and a prop entry's use or buy.
#include <gtest/gtest.h>

#include "game/meta/PropItem.h"
#include "game/meta/ShopItem.h"
#include "game/meta/ShopPanel.h"
#include "tests/game/meta/MetaWidgets.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

// Builds a small shop in code: a panel, a list and one template entry, without loading a prefab.
// Tests then read the entries that the panel makes from the template.
class Shop : public ShellFixture {
protected:
    Shop() {
        vr::SceneObject* root = MetaWidgets::Object("Shop", nullptr);
        // The root stays inactive until the list, the template and the empty hint are assigned, so
        // the panel first becomes active with its fields filled.
        root->setActive(false);
        panel = root->addComponent<ShopPanel>();
        list = MetaWidgets::Object("List", root);
        vr::SceneObject* entry = MetaWidgets::Object("Entry", list);
        auto* item = entry->addComponent<ShopItem>();
        item->title = MetaWidgets::Label("Title", entry);
        item->priceText = MetaWidgets::Label("Price", entry);
        item->bg = entry->addComponent<vr::Image>();
        // Two plates serve types 1 and 2: type 2 gets the second colour, so the index is the type
        // less one. Type 0 has no plate.
        item->typeBGSprites = {vr::Color::fromHex(0x3DDC84), vr::Color::fromHex(0x4D9DE0)};
        panel->itemsParent = list;
        panel->itemPref = item;
        panel->noContentTips = MetaWidgets::Object("Empty", root);
        root->setActive(true);
    }
    // Reads the labels of the live entries in the panel's own order, so one comparison checks
    // filter, order and text.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& h : panel->shopItems())
            out.push_back(h->title->text());
        return out;
    }
    // The two goods of type 1 stand on either side of one of type 2, so a tab that ignored the
    // type or changed the order would show it.
    static std::vector<ShopItemData> Goods() {
        return {{"a", 1, "Apple", 0, "10"},
                {"b", 2, "Bottle", 0, "20"},
                {"c", 1, "Carrot", 0, "30"},
                {"z", 0, "Zero", 0, "5"}};
    }
    ShopPanel* panel = nullptr;
    vr::SceneObject* list = nullptr;
};

TEST_F(Shop, TabsShowTheirGoodsInInputOrder) {
    std::vector<std::string> bought;
    panel->Init(Goods(), 1, [&](const std::string& id) { bought.push_back(id); });
    EXPECT_EQ(titles(), (std::vector<std::string>{"Apple", "Carrot"}));
    EXPECT_FALSE(panel->noContentTips->activeSelf());
    // Index 1 counts within the shown tab: there it is Carrot, id "c", while in the full list it
    // would be Bottle, id "b".
    panel->shopItems()[1]->OnClickBuy();
    EXPECT_EQ(bought, (std::vector<std::string>{"c"}));
    panel->OnShowTypeGoods(2);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Bottle"}));
    panel->OnShowTypeGoods(3);
    EXPECT_TRUE(titles().empty());
    EXPECT_TRUE(panel->noContentTips->activeSelf());
}

TEST_F(Shop, ATypeOutsideThePlatesKeepsTheTemplatesPlate) {
    panel->Init(Goods(), 0, {});
    ASSERT_EQ(titles(), (std::vector<std::string>{"Zero"}));
    EXPECT_EQ(panel->shopItems()[0]->bg->color(), panel->itemPref->bg->color());
    // Going from type 0 to type 2 shows that the plate is chosen anew for the entries of each tab.
    panel->OnShowTypeGoods(2);
    EXPECT_EQ(panel->shopItems()[0]->bg->color(), vr::Color::fromHex(0x4D9DE0));
}

TEST_F(Shop, ADefaultTabWithoutGoodsBuildsNothing) {
    panel->Init(Goods(), 9, {});
    EXPECT_TRUE(panel->shopItems().empty());
}

TEST_F(Shop, RefreshOnlyRebuildsTheShownTab) {
    panel->Init(Goods(), 1, {});
    // Tab 1 is on show, so goods sent for tab 2 must leave its entries alone.
    panel->Refresh(2, {{"b", 2, "Bigger bottle", 0, "25"}});
    EXPECT_EQ(titles(), (std::vector<std::string>{"Apple", "Carrot"}));
    // The new goods are filtered by type too: Eggs is of type 2 and stays out although it arrives
    // in the refresh of tab 1.
    panel->Refresh(1, {{"d", 1, "Dates", 0, "40"}, {"e", 2, "Eggs", 0, "50"}});
    EXPECT_EQ(titles(), (std::vector<std::string>{"Dates"}));
}

TEST_F(Shop, APropOffersUseWhileAnyAreLeftElseBuy) {
    vr::SceneObject* root = MetaWidgets::Object("Prop", nullptr);
    auto* prop = root->addComponent<PropItem>();
    prop->buyBtn = MetaWidgets::Add<vr::Button>("Buy", root);
    prop->useBtn = MetaWidgets::Add<vr::Button>("Use", root);
    prop->icon = root->addComponent<vr::Image>();
    prop->Init(1, "Dumbbell", "", 0, 0, {}, {});
    EXPECT_TRUE(prop->buyBtn->gameObject()->activeSelf());
    EXPECT_FALSE(prop->useBtn->gameObject()->activeSelf());
    EXPECT_NE(prop->icon->sprite(), nullptr);
    // A count of 3 swaps the buttons without another Init.
    prop->SetNum(3);
    EXPECT_FALSE(prop->buyBtn->gameObject()->activeSelf());
    EXPECT_TRUE(prop->useBtn->gameObject()->activeSelf());
}

} // namespace

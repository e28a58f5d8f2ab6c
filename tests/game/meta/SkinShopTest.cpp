// The shop of the runner's skins: the catalogue, what a press buys or wears, the profile that
// keeps it (older profiles still load), and the colours a worn skin gives the models.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/meta/MShopViewController.h"
#include "game/meta/RunnerSkins.h"
#include "game/meta/ShopItem.h"
#include "game/meta/ShopPanel.h"
#include "game/shell/MGameUser.h"
#include "game/shell/MLocalUserData.h"
#include "game/util/Localization.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LogCapture.h"

namespace {

// Gives the tests the profile of the running game. The shop display works on that same user, so
// coins set here are the coins it spends.
class SkinShopTest : public MetaFixture {
protected:
    MGameUser& user() { return *dynamic_cast<MGameUser*>(game->user()); }
    void SetCoins(double coins) { user().UpdateCoin(coins, false); }
    // Prices come from the catalogue, so the tests follow a change of price. The id must exist
    // there, as the found entry is used unchecked.
    static int Price(int skinId) { return RunnerSkins::Catalogue().Find(skinId)->price; }
};

// Returns the colour of the first renderer whose object bears the name. An unknown part gives a
// default colour and no failure, so a misspelt name can make two readings agree by accident.
vr::Color ColorOf(const vr::SceneObject& root, const char* part) {
    for (auto* r : root.getComponentsInChildren<vr::MeshRenderer>(true))
        if (r->gameObject()->name() == part) return r->activeMaterial()->color();
    return {};
}

} // namespace

TEST(RunnerSkinsCatalogue, TheGameSellsSeveralSkinsAndTheFirstIsFree) {
    const auto& skins = RunnerSkins::Catalogue().skins();
    ASSERT_GE(skins.size(), 4u);
    EXPECT_EQ(skins[0].skinId, 0);
    EXPECT_EQ(skins[0].price, 0);
    // Starts at 1 because the first skin is free and need not bring any colours. Every later one
    // needs a price, colours and a name to show.
    for (size_t i = 1; i < skins.size(); ++i) {
        EXPECT_GT(skins[i].price, 0) << skins[i].skinId;
        EXPECT_FALSE(skins[i].colors.empty()) << skins[i].skinId;
        EXPECT_FALSE(RunnerSkins::NameOf(skins[i]).empty()) << skins[i].skinId;
    }
}

TEST(RunnerSkinsCatalogue, BadEntriesAreSkippedWithOneError) {
    vr::test::LogCapture log;
    // Of the five entries, the ones with ids 0 and 2 survive. The negative price, the repeated id
    // 0 and the bare string are dropped, and skin 2 loses both colours: "red" is not in hex form
    // and "hat" is not among the groups.
    const auto catalogue = RunnerSkins::FromJson(nlohmann::json::parse(R"({
        "groups": {"shirt": ["Torso"]},
        "skins": [
            {"skinId": 0, "price": 0, "colors": {}},
            {"skinId": 1, "price": -5, "colors": {}},
            {"skinId": 0, "price": 10, "colors": {}},
            {"skinId": 2, "price": 10, "colors": {"shirt": "red", "hat": "#FFFFFF"}},
            "not an entry"
        ]})"), "test");
    ASSERT_EQ(catalogue.skins().size(), 2u);
    EXPECT_TRUE(catalogue.skins()[1].colors.empty()); // its bad colours are dropped, the skin stays
    // All the faults of one catalogue are gathered in a single error, counted here before the next
    // call to FromJson could add its own.
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(RunnerSkins::FromJson(nlohmann::json(), "none").skins().empty());
}

TEST_F(SkinShopTest, AWornSkinRecoloursTheOutfitOfEveryHealthModel) {
    auto player = vr::AssetDatabase::instance().load<vr::Template>("Scene/Battle/Player/Player");
    ASSERT_TRUE(player);
    vr::SceneObject* root = player->instantiate();
    const vr::SceneObject* healthy = root->findChild("Healthy");
    const vr::SceneObject* sick = root->findChild("Sick");
    ASSERT_TRUE(healthy && sick);
    // Both colours are read before Wear, which repaints the models of this same root.
    const vr::Color face = ColorOf(*healthy, "Skull");
    const vr::Color sickShirt = ColorOf(*sick, "Torso");
    const vr::Color red = RunnerSkins::Catalogue().Find(1)->colors.at("shirt");
    // The result is above zero when the skin repaints something. The plain skin and an id the
    // catalogue lacks both give 0 further down.
    EXPECT_GT(RunnerSkins::Catalogue().Wear(*root, 1), 0);
    EXPECT_EQ(ColorOf(*healthy, "Torso"), red);
    EXPECT_EQ(ColorOf(*healthy, "Skull"), face); // the face keeps its colour
    // The sick model wears the red washed out: neither its own grey nor the full red.
    const vr::Color washed = ColorOf(*sick, "Torso");
    EXPECT_NE(washed, red);
    EXPECT_NE(washed, sickShirt);
    // More red than green is left, so the washed colour still shows which shirt is worn.
    EXPECT_GT(washed.r, washed.g);
    EXPECT_EQ(RunnerSkins::Catalogue().Wear(*root, 0), 0);
    EXPECT_EQ(RunnerSkins::Catalogue().Wear(*root, 999), 0);
    root->destroyNow();
}

TEST_F(SkinShopTest, BuyingPaysOnceAndWearsTheSkinAndTheProfileKeepsIt) {
    // The 20 extra coins make the balance telling: exactly 20 must remain, and a second charge
    // would change it.
    SetCoins(Price(1) + 20);
    auto* shop = open<MShopViewController>();
    ASSERT_TRUE(shop && shop->panel());
    EXPECT_EQ(shop->panel()->shopItems().size(), RunnerSkins::Catalogue().skins().size());
    EXPECT_TRUE(shop->Choose("1"));
    EXPECT_EQ(user().coin(), 20);
    EXPECT_EQ(user().curSkinId(), 1);
    EXPECT_FALSE(shop->Choose("1")); // worn already: nothing to pay or change
    EXPECT_EQ(user().coin(), 20);
    const auto stored = storedProfile();
    EXPECT_EQ(stored["coin"], 20);
    EXPECT_EQ(stored["curSkinId"], 1);
    // Only the bought skin is listed. The free skin 0 counts as owned without an entry in the
    // profile.
    EXPECT_EQ(stored["ownedSkins"], nlohmann::json::array({1}));
}

TEST_F(SkinShopTest, TooFewCoinsBuyNothingAndAnOwnedSkinIsWornForFree) {
    // Exactly enough for skin 1. The refusal below relies on skin 2 costing more than skin 1 in
    // the catalogue.
    SetCoins(Price(1));
    auto* shop = open<MShopViewController>();
    ASSERT_TRUE(shop);
    EXPECT_FALSE(shop->Choose("2"));
    EXPECT_EQ(user().coin(), Price(1));
    EXPECT_FALSE(user().OwnsSkin(2));
    EXPECT_TRUE(shop->Choose("1"));
    EXPECT_TRUE(shop->Choose("0"));
    EXPECT_EQ(user().curSkinId(), 0);
    // The purse is empty by now, so wearing skin 1 again can succeed only because it is owned.
    EXPECT_TRUE(shop->Choose("1"));
    EXPECT_EQ(user().coin(), 0);
    // An id that is no number must be refused quietly, without an exception.
    EXPECT_FALSE(shop->Choose("nonsense"));
}

TEST_F(SkinShopTest, TheListSaysWhatAPressWillDo) {
    SetCoins(Price(1));
    // BuySkin also puts the skin on, which is why entry 1 reads as worn and the free entry 0 as
    // ready to wear.
    user().BuySkin(1, Price(1));
    const auto goods = MShopViewController::Goods(&user());
    const auto& loc = Localization::instance();
    EXPECT_EQ(goods[0].priceStr, loc.GetValue("shop_equip"));
    EXPECT_EQ(goods[1].priceStr, loc.GetValue("shop_equipped"));
    EXPECT_EQ(goods[2].priceStr, std::to_string(Price(2)));
}

// Only a price wears the coin; "Use" and "In use" stand alone in the middle of their button.
TEST_F(SkinShopTest, OnlyAPriceShowsTheCoin) {
    SetCoins(Price(1));
    user().BuySkin(1, Price(1));
    auto* shop = open<MShopViewController>();
    ASSERT_TRUE(shop && shop->panel());
    // Positions are compared below, so the layout is run first to bring them up to date.
    vr::UiSystem::tryCurrent()->layout();
    const auto& items = shop->panel()->shopItems();
    ASSERT_GE(items.size(), 3u);
    // In catalogue order: the free skin, the one just bought, and one still for sale.
    const bool owned[] = {true, true, false};
    for (size_t i = 0; i < 3; ++i) {
        ShopItem* item = items[i].get();
        ASSERT_TRUE(item && item->diamondIcon);
        EXPECT_EQ(item->diamondIcon->activeSelf(), !owned[i]) << item->priceText->text();
        const float labelX = item->priceText->transform().position().x;
        // The parent of the label is the button, so equal x positions mean that the text is
        // centred on it.
        const float buttonX = item->priceText->transform().parent()->position().x;
        if (owned[i]) {
            EXPECT_NEAR(labelX, buttonX, 1.f) << item->priceText->text();
        } else {
            EXPECT_GT(labelX, buttonX) << "the coin stands left of the price";
        }
    }
}

// The first profile has no skin fields at all. The second wears skin 4 but owns only 2. Both must
// fall back to skin 0 and still keep their 5 coins, so a bad skin does not cost the rest of the
// profile.
TEST_F(SkinShopTest, AnOlderProfileLoadsWithThePlainSkinAndAWornSkinMustBeOwned) {
    for (const char* text : {R"({"coin": 5, "level": 3, "curRoleId": 1})",
                             R"({"coin": 5, "level": 3, "curRoleId": 1, "curSkinId": 4, "ownedSkins": [2]})"}) {
        MLocalUserData data;
        data.FromJson(nlohmann::json::parse(text));
        MGameUser loaded;
        loaded.Init(data);
        EXPECT_EQ(loaded.curSkinId(), 0) << text;
        EXPECT_TRUE(loaded.OwnsSkin(0)) << text;
        EXPECT_FALSE(loaded.OwnsSkin(4)) << text;
        EXPECT_EQ(loaded.coin(), 5) << text;
    }
}

// A run killed at any instant while skins are bought leaves coins and skins that agree: the
// coins spent are exactly the prices of the skins owned.
namespace {

// Whole amounts of this size are exact in a double, so the sums below can be compared with plain
// equality.
constexpr double kStartCoins = 5000;

// Runs in the child process. The shared store is opened before the engine and the game exist, so
// the profile is the one the test prepared. A skin is acknowledged only after BuySkin has returned
// true, so each acknowledgement is a promise the store must keep.
[[noreturn]] void BuyUntilKilled(const std::filesystem::path& prefs, const vr::test::KilledChild::Ack& ack) {
    vr::PrefStore::openShared(prefs);
    vr::Engine engine{vr::EngineConfig{}};
    RecordingGame* game = RecordingGame::Create(10, 10);
    engine.frame();
    auto* user = dynamic_cast<MGameUser*>(game->user());
    for (const RunnerSkin& skin : RunnerSkins::Catalogue().skins())
        if (user->BuySkin(skin.skinId, skin.price)) ack(skin.skinId);
    // Keeps the process alive after the last purchase, so a late kill still hits a running game.
    for (;;)
        engine.frame();
}

} // namespace

// Checks after each kill that coins left plus the prices of owned skins equal the 5000 at the
// start. Were the two stored apart, a kill between the writes would put the sum off by one price.
TEST(SkinShopKill, AKillNeverLosesOrDoublesCoinsOrSkins) {
    // The process id in the name keeps test runs that overlap out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("vr_skin_kill_" + std::to_string(::getpid()));
    // A fixed seed repeats the same series of delays, though the point a delay reaches in the
    // child still depends on the machine.
    std::mt19937 random(20261225);
    for (int round = 0; round < 10; ++round) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto prefs = dir / "prefs.sqlite3";
        {
            // This store goes out of scope before the child starts, so the child does not share
            // the file with it.
            vr::PrefStore store(prefs);
            store.setString(Game::LocalUserDataKey, nlohmann::json{{"coin", kStartCoins}, {"level", 1}, {"curRoleId", 1}}.dump());
        }
        vr::test::KilledChild child([&](const vr::test::KilledChild::Ack& ack) { BuyUntilKilled(prefs, ack); });
        ASSERT_TRUE(child.started());
        // Waits between 0 and 80 ms, so a kill may come before the first purchase, among the
        // purchases or after the last.
        child.KillAfter(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 80000)(random)));
        const auto lastBought = child.DrainAcks();
        vr::PrefStore store(prefs);
        MLocalUserData data;
        // The last argument makes a failed parse return a discarded value instead of throwing.
        data.FromJson(nlohmann::json::parse(store.getString(Game::LocalUserDataKey, "{}"), nullptr, false));
        double spent = 0;
        // A profile without the list counts as owning nothing, in which case all 5000 coins must
        // still be there.
        for (int32_t id : data.ownedSkins.value_or(std::vector<int32_t>{})) spent += RunnerSkins::Catalogue().Find(id)->price;
        EXPECT_EQ(data.coin + spent, kStartCoins) << "round " << round;
        if (lastBought) {
            const auto owned = data.ownedSkins.value_or(std::vector<int32_t>{});
            // The sum alone would also hold if a purchase had vanished whole, coins and skin
            // together. This catches that: the last acknowledged skin has to be in the profile.
            EXPECT_NE(std::find(owned.begin(), owned.end(), *lastBought), owned.end()) << "round " << round;
        }
    }
    std::filesystem::remove_all(dir);
}

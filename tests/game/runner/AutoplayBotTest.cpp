/*
 * Lets AutoplayBot play small levels through the touch pad and judges it by what became of the
 * player. A test places its objects, calls Go() to initialise the level and create the bot, then
 * RunPast() to step frames until the stretch is behind the player. BotRoutes repeats this over a
 * table of layouts, each with one function that places things and one that tells whether the
 * outcome is good enough. Objects therefore come before Go(), and settings of the bot after it.
 */
#include <cctype>
#include <functional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/runner/AutoplayBot.h"
#include "game/runner/BlockEntity.h"
#include "game/runner/BossEntity.h"
#include "game/runner/BotResultChooser.h"
#include "game/runner/EnemyEntity.h"
#include "game/runner/HealthyDoor.h"
#include "game/runner/HealthySelectDoor.h"
#include "game/runner/ItemEntity.h"
#include "game/runner/JoyPad.h"
#include "game/runner/JoyPadDesktopInput.h"
#include "game/runner/JoyPadEvent.h"
#include "game/runner/JumpTriggerEntity.h"
#include "game/runner/WallEntity.h"
#include "tests/game/runner/RunnerTestKit.h"
#include "tests/game/runner/ScreenPad.h"

namespace runner_test {
namespace {

// A level on the kit's straight track with a full-screen touch pad on a 540 x 960 screen,
// wired as the HUD wires it (the pad's first report starts the level, Space attacks), and
// the bot playing it through that pad.
class Bot : public RunnerFixture {
protected:
    JoyPad* pad = nullptr;
    JoyPadDesktopInput* desktop = nullptr;
    AutoplayBot* bot = nullptr;

    void SetUp() override {
        pad = runner_test::MakeScreenPad();
        vr::SceneObject* area = pad->gameObject();
        desktop = area->addComponent<JoyPadDesktopInput>();
        Build();
        player->gameObject()->setLayer(vr::Layers::nameToLayer("Player"));
    }

    // Initialises the level with what was placed, wires the pad and lets the bot in.
    void Go(bool idle = false) {
        Init();
        pad->onMove = [this](vr::Vector2 v) {
            // The first report both starts the level and moves the player; the check keeps the
            // many later reports from starting it again.
            if (!controller->GameStarted()) controller->GameStart();
            controller->OptPlayerMove(v);
        };
        pad->onStop = [this](vr::Vector2) { controller->OptPlayerStopMove(); };
        desktop->onAttack = [this] { controller->OptPlayerAttack(); };
        bot = vr::SceneObject::create("Bot")->addComponent<AutoplayBot>();
        // Set before any frame has run, so the bot has not acted on the default yet.
        bot->idle = idle;
    }

    // Frames until the player is past z, the level is over, or the frames run out.
    void RunPast(float z, int maxFrames = 3000) {
        // Returns in the same way for a passed z, an ended level and used-up frames, so the caller
        // has to check which it was.
        for (int i = 0; i < maxFrames && !controller->gameEnd(); ++i) {
            frames(1);
            if (controller->GameStarted() && player->transform().position().z > z) return;
        }
    }

    vr::SceneObject* Place(const char* path, vr::Vector3 at) {
        // A template that cannot be loaded places nothing and gives null.
        auto tpl = vr::AssetDatabase::instance().load<vr::Template>(path);
        if (!tpl) return nullptr;
        vr::SceneObject* o = tpl->instantiate(items);
        o->transform().setPosition(at);
        return o;
    }

    ItemEntity* Item(vr::Vector3 at, float value) {
        // The sign picks the kind: above zero an Apple, otherwise a Donut, zero included.
        auto* item = MakeOnLayer<ItemEntity>("Widget", at, value > 0 ? "Apple" : "Donut");
        // The box is 0.8 wide, so an item at x 1.4 covers 1.0 to 1.8, and a player who stays in
        // the middle passes it by.
        item->gameObject()->getComponent<vr::BoxCollider>()->setSize({0.8f, 1, 0.8f});
        item->value = value;
        return item;
    }
};

TEST_F(Bot, StartsTheLevelWithADragOnThePadAndHoldsTheMiddleOfAnEmptyLane) {
    Go();
    // Five frames short of the limit nothing may have started; the next thirty go 25 past it,
    // which leaves time for the drag.
    frames(AutoplayBot::homeFrames - 5);
    EXPECT_FALSE(controller->GameStarted()) << "it looks at the home state first";
    frames(30);
    EXPECT_TRUE(controller->GameStarted());
    EXPECT_GE(bot->touches(), 1);
    EXPECT_GT(pad->reports(), 0);
    frames(300);
    EXPECT_NEAR(player->transform().localPosition().x, 0, 0.25f);
    EXPECT_EQ(bot->taps(), 0) << "no attack is offered on an empty track";
    EXPECT_TRUE(log.errors().empty());
}

// Declared ahead because each needs the other: the functions in Layout take a BotRoutes, and
// BotRoutes is parameterised by Layout.
class BotRoutes;
struct Layout {
    const char* name;
    std::function<void(BotRoutes&)> place;
    std::function<bool(BotRoutes&)> met; // what good play reaches
};

// The table's functions are not members, so the protected helpers are made public here, and the
// player is handed out read-only through me().
class BotRoutes : public Bot, public ::testing::WithParamInterface<Layout> {
public:
    // The fixture's helpers for the layouts.
    using Bot::Item;
    using Bot::Place;
    const PlayerEntity& me() const { return *player; }
    template <class T> T* On(const char* layer, vr::Vector3 at, vr::Vector3 size) {
        T* t = MakeOnLayer<T>(layer, at);
        // The extra "template" is required because the type of t depends on T; without it the <
        // would be read as a comparison.
        t->gameObject()->template getComponent<vr::BoxCollider>()->setSize(size);
        return t;
    }
};

TEST_P(BotRoutes, GoodPlayReachesIt) {
    GetParam().place(*this);
    Go();
    RunPast(60);
    // The row's name does not tell why it failed, so health, position and death are printed along.
    EXPECT_TRUE(GetParam().met(*this)) << "health " << player->healthValue() << ", x "
                                       << player->transform().localPosition().x << ", dead " << player->dead();
    EXPECT_TRUE(log.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bot, BotRoutes,
    ::testing::Values(Layout{"a good item off to the side",
                             [](BotRoutes& r) {
                                 // Health starts at 0.5, and the item lifts it to 0.6. The bound
                                 // of 0.55 lies between the two, so it is met only if the item was
                                 // fetched.
                                 r.Item({1.4f, 0, 30}, 0.1f);
                             },
                             [](BotRoutes& r) { return r.me().healthValue() > 0.55f; }},
                      Layout{"a bad item in the middle",
                             [](BotRoutes& r) {
                                 // Eating it would leave 0.3; keeping the starting 0.5 means that
                                 // the bot went round.
                                 r.Item({0, 0, 30}, -0.2f);
                             },
                             [](BotRoutes& r) { return r.me().healthValue() >= 0.5f; }},
                      Layout{"good and bad side by side, then swapped",
                             [](BotRoutes& r) {
                                 // Both good items give 0.7, while one alone gives 0.6 and misses
                                 // the bound of 0.65. The bot has to change from the left side to
                                 // the right within 10 units of track.
                                 r.Item({-1, 0, 25}, 0.1f);
                                 r.Item({1, 0, 25}, -0.2f);
                                 r.Item({-1, 0, 35}, -0.2f);
                                 r.Item({1, 0, 35}, 0.1f);
                             },
                             [](BotRoutes& r) { return r.me().healthValue() > 0.65f; }},
                      Layout{"a crate and an enemy walking across the lane",
                             [](BotRoutes& r) {
                                 r.On<BlockEntity>("Block", {0, 0, 25}, {1.2f, 1.2f, 1.2f});
                                 // Starts left of the middle and moves sideways, so its place when
                                 // the player arrives differs from where it is first seen.
                                 auto* enemy = r.On<EnemyEntity>("Enemy", {-1.5f, 0, 38}, {0.8f, 1.8f, 0.8f});
                                 enemy->moveHorizontal = true;
                             },
                             [](BotRoutes& r) { return r.me().healthValue() >= 0.5f; }},
                      Layout{"the better of a door pair, on the right",
                             [](BotRoutes& r) {
                                 // Each door is 2.6 wide, so this one covers x from -2.8 to -0.2
                                 // and the other from 0.2 to 2.8. Taking the right one gives 0.5 +
                                 // 0.2 = 0.7, above the bound of 0.65.
                                 auto* minus = r.On<HealthySelectDoor>("Widget", {-1.5f, 0, 30}, {2.6f, 3.4f, 0.4f});
                                 auto* plus = r.On<HealthyDoor>("Widget", {1.5f, 0, 30}, {2.6f, 3.4f, 0.4f});
                                 minus->minusValue = -0.2f;
                                 plus->addValue = 0.2f;
                                 // Linked in both directions, so that passing one door spends the
                                 // other too.
                                 minus->pairDoor = plus;
                                 plus->pairDoor = minus;
                             },
                             [](BotRoutes& r) { return r.me().healthValue() > 0.65f; }},
                      Layout{"the door pair template",
                             [](BotRoutes& r) {
                                 r.Place("Scene/Battle/Widget/DoorPair", {0, 0, 30});
                             },
                             [](BotRoutes& r) { return r.me().healthValue() > 0.55f; }},
                      Layout{"a wall over most of the lane",
                             [](BotRoutes& r) {
                                 // Shifted to the left, which leaves more room on the right. Only
                                 // survival is asked for here.
                                 r.Place("Scene/Battle/Widget/Wall", {-0.5f, 0, 30});
                             },
                             [](BotRoutes& r) { return !r.me().dead(); }},
                      Layout{"walls across the lane, a jump pad before them",
                             [](BotRoutes& r) {
                                 // A narrow pad off the middle: it has to be steered for.
                                 r.On<JumpTriggerEntity>("Widget", {1.5f, 0, 30}, {1, 0.6f, 1.6f});
                                 // The two walls stand side by side 3 units behind the pad, so
                                 // there is no way round them. The pad covers only x 1 to 2, and a
                                 // player in the middle would miss it.
                                 r.Place("Scene/Battle/Widget/Wall", {-1.5f, 0, 33});
                                 r.Place("Scene/Battle/Widget/Wall", {1.5f, 0, 33});
                             },
                             [](BotRoutes& r) { return !r.me().dead(); }}),
    [](const ::testing::TestParamInfo<Layout>& info) {
        // Test names may hold only letters, digits and underscores, so "a bad item in the middle"
        // becomes a_bad_item_in_the_middle. Two layouts must not end up with the same name. The
        // cast is needed because isalnum is undefined for negative values.
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(Bot, StrikesTheBossUntilItFalls) {
    auto* boss = MakeOnLayer<BossEntity>("Boss", {0, 0, 20});
    // At 12 a blow, 60 points take five blows, which is the number of taps expected below.
    boss->maxHp = 60;
    boss->attackInterval = 1000; // it does not hit back here
    Go();
    // The distance of 100 is far beyond the boss at 20; the loop is meant to end with the win.
    RunPast(100, 1500);
    EXPECT_TRUE(boss->dead());
    EXPECT_TRUE(player->win());
    EXPECT_GE(bot->taps(), 5) << "12 a blow at weight 50";
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Bot, StrikesOnceWithTheHammer) {
    vr::SceneObject* hammer = vr::SceneObject::create("Hammer", items);
    hammer->setLayer(vr::Layers::nameToLayer("Hammer"));
    hammer->transform().setPosition({0, 0, 20});
    hammer->addComponent<vr::BoxCollider>()->setIsTrigger(true);
    Go();
    RunPast(100, 600);
    EXPECT_EQ(player->hammer(), &hammer->transform());
    EXPECT_TRUE(player->hitted());
    // A hammer that is held long enough strikes by itself, so hitted() alone would not prove that
    // the bot did it. The single tap does, and it also shows that the bot stops once the blow is
    // struck.
    EXPECT_EQ(bot->taps(), 1);
}

// The bad player goes for junk and the worse door, and still keeps off a wall.
TEST_F(Bot, BadPlayTakesTheJunkAndTheWorseDoorYetKeepsOffWalls) {
    auto* good = Item({-1.2f, 0, 20}, 0.1f);
    auto* junk = Item({1.2f, 0, 20}, -0.1f);
    // The worse door lies on the left and the junk on the right, so the bot has to cross over
    // between z 20 and 32. The wall at 45 then stands on the side of that door and makes it leave
    // again.
    auto* minus = MakeOnLayer<HealthySelectDoor>("Widget", {-1.5f, 0, 32});
    auto* plus = MakeOnLayer<HealthyDoor>("Widget", {1.5f, 0, 32});
    // The casts bring both doors to their common base, since a braced list needs a single element
    // type.
    for (SelectDoor* door : {static_cast<SelectDoor*>(minus), static_cast<SelectDoor*>(plus)})
        door->gameObject()->getComponent<vr::BoxCollider>()->setSize({2.6f, 3.4f, 0.4f});
    minus->minusValue = -0.1f;
    plus->addValue = 0.1f;
    minus->pairDoor = plus;
    plus->pairDoor = minus;
    Place("Scene/Battle/Widget/Wall", {-1.5f, 0, 45});
    Go();
    // Only possible after Go(), which creates the bot; no frame has run in between.
    bot->bad = true;
    RunPast(60);
    EXPECT_NE(junk->state(), PickupEntity::State_Normal) << "the junk is eaten";
    EXPECT_EQ(good->state(), PickupEntity::State_Normal);
    EXPECT_TRUE(minus->spent() && plus->spent());
    // 0.5 - 0.1 - 0.1 = 0.3. With the good item or the better door in place of one of these, it
    // would be 0.5.
    EXPECT_NEAR(player->healthValue(), 0.3f, 0.01f) << "the junk, then the - door";
    EXPECT_FALSE(player->dead());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Bot, IdleOnlyStartsTheLevel) {
    // The same item that the first layout expects the bot to fetch, so finding it untouched shows
    // that nothing was steered.
    auto* item = Item({1.4f, 0, 30}, 0.1f);
    Go(true);
    RunPast(60);
    EXPECT_TRUE(controller->GameStarted());
    // The drag that started the level has been let go, and the exact 0 below shows that it moved
    // the player nowhere.
    EXPECT_FALSE(bot->finger().down());
    EXPECT_EQ(item->state(), PickupEntity::State_Normal);
    EXPECT_FLOAT_EQ(player->transform().localPosition().x, 0);
    EXPECT_EQ(vr::Engine::current().scene().findObjectOfType<BotResultChooser>(true), nullptr)
        << "nor chooses on the result screen";
}

} // namespace
} // namespace runner_test

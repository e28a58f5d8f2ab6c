/*
 * Checks what pickups do to the player's health, fever, counters and sounds, and that distant
 * items rest until the player is near. Contacts are made by calling the pickup's trigger handler
 * with the player's capsule, so a test decides exactly when and where one happens instead of
 * waiting for physics. Results are read from the player and from the controller's run record,
 * which starts afresh with each level.
 */
#include "game/runner/FeverItemEntity.h"
#include "game/runner/HealItemEntity.h"
#include "game/runner/ItemEntity.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

class Pickups : public RunnerFixture {
protected:
    // Can be called again within one test: the earlier level is destroyed first, so counters and
    // sounds from one case do not reach the next. The layer is set after Start() so that it lands
    // on the new level's player.
    void StartOnLayer() {
        if (controller) controller->gameObject()->destroy();
        Start();
        player->gameObject()->setLayer(vr::Layers::nameToLayer("Player"));
    }
    // Offsets follow the world axes, not the player's heading: ahead is +z and side is +x.
    vr::Vector3 At(float ahead, float side = 0) const {
        return player->transform().position() + vr::Vector3(side, 0, ahead);
    }
    void Meet(PickupEntity* pickup) { pickup->onTriggerEnter(*player->gameObject()->getComponent<vr::CapsuleCollider>()); }
    // Uses find() so that asking about a sound never played gives 0 without adding an entry to the
    // record.
    int Sounds(const char* name) const {
        auto it = controller->runRecord().sounds.find(name);
        return it == controller->runRecord().sounds.end() ? 0 : it->second;
    }
};

// Met from beside or behind, a pickup stays for later; met ahead it is taken, once.
TEST_F(Pickups, TakenOnceAndOnlyAhead) {
    StartOnLayer();
    // Only 0.05 ahead but 0.8 to the side, which counts as beside, so the contact must leave the
    // item alone.
    auto* apple = MakeOnLayer<ItemEntity>("Widget", At(0.05f, 0.8f), "Apple");
    apple->value = 0.1f;
    Meet(apple);
    EXPECT_EQ(apple->state(), PickupEntity::State_Normal);
    EXPECT_TRUE(apple->gameObject()->activeSelf());
    apple->transform().setPosition(At(-1));
    Meet(apple);
    EXPECT_EQ(apple->state(), PickupEntity::State_Normal);
    apple->transform().setPosition(At(0.5f));
    Meet(apple);
    // The repeated contact must change nothing: health ends at 0.6 rather than 0.7, and the
    // counter and the sound stay at 1.
    Meet(apple);
    EXPECT_EQ(apple->state(), PickupEntity::State_Getted);
    EXPECT_FALSE(apple->gameObject()->activeSelf());
    EXPECT_NEAR(player->healthValue(), 0.6f, 1e-5f);
    EXPECT_EQ(controller->runRecord().itemsGood, 1);
    EXPECT_EQ(Sounds("sound_pick_item"), 1);
    EXPECT_LT(controller->runRecord().soundFarthest, 1.f) << "heard where the item was";
}

TEST_F(Pickups, EachKindByHealthAndFever) {
    enum Kind { Food, Remedy, FeverFill };
    struct Case {
        const char* name;
        Kind kind;
        float value;
        float health;
        bool inFever;
        float healthAfter;
        const char* sound; // null: none
        int good, bad;
    };
    // The remedy's effect turns on health at the moment of contact: from 0.69 its 0.2 is added,
    // giving 0.89, but from 0.8 it is taken away, giving 0.6.
    const Case cases[] = {
        {"good food", Food, 0.1f, 0.5f, false, 0.6f, "sound_pick_item", 1, 0},
        {"bad food", Food, -0.1f, 0.5f, false, 0.4f, "sound_down", 0, 1},
        {"bad food in fever: passed over", Food, -0.1f, 0.5f, true, 0.5f, nullptr, 0, 0},
        {"remedy, subhealthy: gains", Remedy, 0.2f, 0.3f, false, 0.5f, "sound_heal", 1, 0},
        {"remedy, just below healthy: gains", Remedy, 0.2f, 0.69f, false, 0.89f, "sound_heal", 1, 0},
        {"remedy, healthy: loses", Remedy, 0.2f, 0.8f, false, 0.6f, "sound_down", 0, 1},
        {"fever item", FeverFill, 0, 0.5f, false, 0.5f, nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOnLayer();
        player->UpdateHealth(c.health);
        if (c.inFever) player->AddFever(1);
        // Fever has to be in force before the contact, or the passed-over case would be tested as
        // ordinary bad food.
        frames(2);
        ASSERT_EQ(player->fever(), c.inFever);
        PickupEntity* pickup = nullptr;
        if (c.kind == Food) {
            auto* food = MakeOnLayer<ItemEntity>("Widget", At(1), "Food");
            food->value = c.value;
            pickup = food;
        } else if (c.kind == Remedy) {
            auto* remedy = MakeOnLayer<HealItemEntity>("Widget", At(1), "Remedy");
            remedy->value = c.value;
            pickup = remedy;
        } else {
            pickup = MakeOnLayer<FeverItemEntity>("Widget", At(1), "Fever");
        }
        // A copy, so sounds played by the contact do not alter what they are compared with.
        const auto soundsBefore = controller->runRecord().sounds;
        Meet(pickup);
        // Holds for food passed over in fever too: it disappears although health and counters stay
        // as they were.
        EXPECT_FALSE(pickup->gameObject()->activeSelf());
        EXPECT_NEAR(player->healthValue(), c.healthAfter, 1e-5f);
        if (c.sound) {
            EXPECT_GE(Sounds(c.sound), 1);
        } else if (c.kind == Food) {
            EXPECT_EQ(controller->runRecord().sounds, soundsBefore) << "silent";
        }
        EXPECT_EQ(controller->runRecord().itemsGood, c.good);
        EXPECT_EQ(controller->runRecord().itemsBad, c.bad);
        if (c.kind == FeverFill) {
            frames(2);
            EXPECT_TRUE(player->fever());
        }
    }
    EXPECT_TRUE(log.errors().empty());
}

// Far along the track from the player an item rests: its model is not drawn and its collider
// is out of the world. It wakes as the player nears; once taken it stays gone.
TEST_F(Pickups, ItemsRestFarFromThePlayer) {
    Build();
    auto* far = MakeOnLayer<ItemEntity>("Widget", {0, 0, 60}, "Far");
    vr::SceneObject* model = vr::SceneObject::create("Model", &far->transform());
    auto* box = far->gameObject()->getComponent<vr::BoxCollider>();
    Init();
    frames(2);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(box->enabled());
    // Now 25 short of the item, which must be near enough to wake it within one frame.
    player->transform().setPosition({0, 0, 35});
    frames(1);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(box->enabled());
    Meet(far);
    // Goes 35 past the item and returns to 20 short of it, a distance at which a resting item
    // would wake.
    player->transform().setPosition({0, 0, 95});
    frames(1);
    player->transform().setPosition({0, 0, 40});
    frames(1);
    EXPECT_FALSE(far->gameObject()->activeSelf()) << "taken, it stays gone";
    EXPECT_TRUE(log.errors().empty());
}

} // namespace
} // namespace runner_test

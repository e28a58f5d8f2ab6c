/*
 * Checks which contact messages objects receive from physics steps, across shapes, triggers, body
 * kinds, layers and changes made while things touch. ContactLog components record each message as
 * a code and the other object's name, such as "TE:Player": T or C for trigger or collision, then
 * E, S or X for enter, stay or exit. A test places objects so that they overlap or stay apart,
 * calls frames(n) and compares the logs. The number of frames matters, because an overlap that
 * lasts two steps gives an enter and then a stay.
 */
#include <algorithm>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace vr::test {
namespace {

// None means a collider without a Rigidbody, which is static.
enum class Body { None, Kinematic, Dynamic };
struct Side {
    const char* shape; // "box", "capsule", "sphere"
    bool trigger;
    Body body;
    const char* layer = "Default";
};
// One row of the rule table. B is expected to receive the same code as A, with the names swapped.
struct PairCase {
    const char* name;
    Side a, b;
    const char* expected; // what A receives in the first step: "TE", "CE" or "" (nothing)
};

class ShapePairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
protected:
    SceneObject* build(const char* name, const Side& s, Vector3 at) {
        SceneObject* o = make(name, at, s.layer);
        if (std::string(s.shape) == "box") box(o, Vector3(1.f), s.trigger);
        else if (std::string(s.shape) == "capsule") capsule(o, 0.5f, 2.f, s.trigger);
        else {
            auto* c = o->addComponent<SphereCollider>();
            c->setIsTrigger(s.trigger);
        }
        if (s.body != Body::None) {
            Rigidbody* rb = body(o, s.body == Body::Kinematic);
            // Without gravity a dynamic body stays where the case placed it.
            rb->setUseGravity(false);
        }
        return o;
    }
};

TEST_P(ShapePairs, FirstStepReportsWhatTheRulesSay) {
    const PairCase& c = GetParam();
    // Set for each row, but it only matters to those that put one side on Player and the other on
    // Widget.
    Physics::ignoreLayerCollision(Layers::nameToLayer("Player"), Layers::nameToLayer("Widget"));
    ContactLog* a = log(build("A", c.a, {0, 0, 0}));
    // Each side reaches 0.5 along z, so centres 0.6 apart overlap by 0.4. An empty expectation
    // therefore comes from the rules and not from distance.
    ContactLog* b = log(build("B", c.b, {0, 0, 0.6f}));
    frames(1);
    const std::string want = c.expected;
    if (want.empty()) {
        // The streamed text is evaluated only if the check fails, which means events is not empty
        // and front() is valid.
        EXPECT_TRUE(a->events.empty()) << a->events.front();
        EXPECT_TRUE(b->events.empty());
    } else {
        EXPECT_EQ(a->events, std::vector<std::string>{want + ":B"});
        EXPECT_EQ(b->events, std::vector<std::string>{want + ":A"});
    }
}

// What the rows add up to: a pair reports only if at least one side has a Rigidbody, and a
// kinematic one is enough, even against a static collider. A trigger on either side turns the
// collision into a trigger contact. Layers that ignore each other silence the pair whatever the
// bodies are.
INSTANTIATE_TEST_SUITE_P(
    Rules, ShapePairs,
    ::testing::Values(
        PairCase{"StaticTriggerVsKinematicCapsule", {"box", true, Body::None}, {"capsule", false, Body::Kinematic}, "TE"},
        PairCase{"KinematicCapsuleVsStaticSolidBox", {"capsule", false, Body::Kinematic}, {"box", false, Body::None}, "CE"},
        PairCase{"KinematicTriggerVsStaticTrigger", {"capsule", true, Body::Kinematic}, {"box", true, Body::None}, "TE"},
        PairCase{"KinematicVsKinematic", {"capsule", false, Body::Kinematic}, {"box", false, Body::Kinematic}, "CE"},
        PairCase{"DynamicBoxVsStaticBox", {"box", false, Body::Dynamic}, {"box", false, Body::None}, "CE"},
        PairCase{"DynamicSphereVsStaticTrigger", {"sphere", false, Body::Dynamic}, {"box", true, Body::None}, "TE"},
        PairCase{"DynamicVsDynamic", {"sphere", false, Body::Dynamic}, {"box", false, Body::Dynamic}, "CE"},
        PairCase{"TriggerOnDynamicVsDynamic", {"box", true, Body::Dynamic}, {"sphere", false, Body::Dynamic}, "TE"},
        PairCase{"TriggerVsTriggerWithoutBodies", {"box", true, Body::None}, {"box", true, Body::None}, ""},
        PairCase{"StaticTriggerVsStaticSolid", {"box", true, Body::None}, {"capsule", false, Body::None}, ""},
        PairCase{"StaticSolidVsStaticSolid", {"box", false, Body::None}, {"box", false, Body::None}, ""},
        PairCase{"MaskedTriggerVsKinematic",
                 {"box", true, Body::None, "Widget"},
                 {"capsule", false, Body::Kinematic, "Player"},
                 ""},
        PairCase{"MaskedSolidVsDynamic",
                 {"box", false, Body::None, "Widget"},
                 {"sphere", false, Body::Dynamic, "Player"},
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A kinematic capsule of length 2 and radius 0.25 between two static triggers 1.1 m away, one
// on x and one on z: only the trigger its length points at reaches it.
struct LyingCapsule {
    const char* name;
    int direction;
    std::vector<std::string> entered;
};

class CapsuleDirections : public PhysicsTest, public ::testing::WithParamInterface<LyingCapsule> {};

TEST_P(CapsuleDirections, LengthLiesAlongItsDirection) {
    SceneObject* player = make("Player", {0, 0, 0}, "Player");
    capsule(player, 0.25f, 2.f)->setDirection(GetParam().direction);
    body(player, true);
    ContactLog* seen = log(player);
    // The near face of each box is 0.6 from the origin. The capsule reaches 1 along its length but
    // only 0.25 across it, so lying on x it meets only OnX, and upright it meets neither.
    box(make("OnX", {1.1f, 0, 0}), Vector3(1.f), true);
    box(make("OnZ", {0, 0, 1.1f}), Vector3(1.f), true);
    frames(1);
    EXPECT_EQ(seen->events, GetParam().entered);
}

INSTANTIATE_TEST_SUITE_P(Axes, CapsuleDirections,
                         ::testing::Values(LyingCapsule{"X", CapsuleCollider::X, {"TE:OnX"}},
                                           LyingCapsule{"Y", CapsuleCollider::Y, {}},
                                           LyingCapsule{"Z", CapsuleCollider::Z, {"TE:OnZ"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kinematic capsule carried through a trigger: one enter, stays while inside, one exit.
TEST_F(PhysicsTest, CapsuleSweepingThroughATriggerEntersStaysAndExits) {
    SceneObject* player = make("Player", {0, 0, -3}, "Player");
    capsule(player);
    body(player, true);
    ContactLog* trigger = log(make("Item", {0, 0, 0}));
    box(trigger->gameObject(), Vector3(1.f), true);

    for (int f = 0; f < 60; ++f) {
        // Moves from z = -3 to 2.9, so the walk begins and ends well clear of the trigger.
        player->transform().setPosition({0, 0, -3 + 0.1f * f});
        frames(1);
    }
    // Stops the test here on an empty log, since front() and back() would be invalid below.
    ASSERT_FALSE(trigger->events.empty());
    EXPECT_EQ(trigger->events.front(), "TE:Player");
    EXPECT_EQ(trigger->events.back(), "TX:Player");
    EXPECT_EQ(trigger->count("TE"), 1);
    EXPECT_EQ(trigger->count("TX"), 1);
    // Overlap while |z| < 1 (radius plus half box): about 2 m at 0.1 m a frame.
    EXPECT_GE(trigger->count("TS"), 17);
    // The frames from z = -0.9 to 0.9 are 19: one enter and 18 stays. The bounds leave room for
    // the frames right at the edge, where |z| is 1.
    EXPECT_LE(trigger->count("TS"), 22);
    // The 2 are the enter and the exit, so the log holds no other kind of message.
    EXPECT_EQ(trigger->count("TS") + 2, static_cast<int>(trigger->events.size()));
}

// The runner's player: a kinematic, non-trigger capsule meets items and obstacles at once.
TEST_F(PhysicsTest, KinematicPlayerMeetsStaticTriggerAndSolidObstacleTogether) {
    SceneObject* player = make("Player", {0, 0, 0}, "Player");
    capsule(player);
    body(player, true);
    ContactLog* seen = log(player);
    // The two boxes lie on opposite sides, and each overlaps the capsule by 0.4.
    box(make("Item", {0, 0, 0.6f}), Vector3(1.f), true);
    box(make("Trip", {0, 0, -0.6f}), Vector3(1.f), false);
    frames(2);
    EXPECT_EQ(seen->count("TE"), 1);
    EXPECT_EQ(seen->count("CE"), 1);
    // Looked up by name because the order of the two enters within a step is not laid down here.
    EXPECT_NE(std::find(seen->events.begin(), seen->events.end(), "TE:Item"), seen->events.end());
    EXPECT_NE(std::find(seen->events.begin(), seen->events.end(), "CE:Trip"), seen->events.end());
}

TEST_F(PhysicsTest, EventsReachEveryComponentOfBothObjectsAndTheBodyAbove) {
    SceneObject* root = make("Player", {0, 0, 0});
    body(root, true);
    ContactLog* onRoot = log(root);
    // hand has a collider but no Rigidbody, so its shape belongs to the body on root. Its contacts
    // are delivered to hand and to root as well.
    SceneObject* hand = SceneObject::create("Hand", &root->transform());
    capsule(hand, 0.3f, 1.f, true);
    ContactLog* onHand = log(hand);
    SceneObject* block = make("Block", {0, 0, 0.5f});
    box(block);
    ContactLog* first = log(block);
    ContactLog* second = log(block);
    frames(1);
    EXPECT_EQ(onHand->events, std::vector<std::string>{"TE:Block"});
    EXPECT_EQ(onRoot->events, std::vector<std::string>{"TE:Block"});
    // The block hears the name of the child that touched it, not of the object that carries the
    // body, and each of its two loggers is called once.
    EXPECT_EQ(first->events, std::vector<std::string>{"TE:Hand"});
    EXPECT_EQ(second->events, std::vector<std::string>{"TE:Hand"});
}

TEST_F(PhysicsTest, DynamicBoxLandingOnGroundGetsEnterThenStaysWithUpwardNormal) {
    SceneObject* ground = make("Ground", {0, 0, 0}, "Ground");
    ground->addComponent<PlaneCollider>();
    SceneObject* crate = make("Crate", {0, 2, 0});
    box(crate);
    body(crate, false);
    ContactLog* seen = log(crate);
    frames(120);
    ASSERT_GE(seen->events.size(), 2u);
    EXPECT_EQ(seen->events.front(), "CE:Ground");
    EXPECT_EQ(seen->count("CE"), 1);
    EXPECT_EQ(seen->count("CX"), 0);
    // Apart from the first message all are stays: a resting contact is not dropped and entered
    // again.
    EXPECT_EQ(seen->count("CS") + 1, static_cast<int>(seen->events.size()));
    const Collision& landing = seen->collisions.front();
    ASSERT_FALSE(landing.contacts.empty());
    // Normals point from the other collider towards the receiver; the ground came "up" at it.
    EXPECT_NEAR(landing.normal().y, 1.f, 1e-3f);
    // Positive because it is the other side's velocity minus the receiver's: 0 - (-5.4).
    EXPECT_GT(landing.relativeVelocity.y, 4.f); // fell about 1.5 m: about 5.4 m/s
    EXPECT_EQ(landing.gameObject(), ground);
    EXPECT_EQ(landing.rigidbody(), nullptr);
}

TEST_F(PhysicsTest, TriggerTurnedSolidEndsTheTriggerContactAndStartsACollision) {
    SceneObject* player = make("Player", {0, 0, 0});
    capsule(player);
    body(player, true);
    SceneObject* door = make("Door", {0, 0, 0.6f});
    BoxCollider* c = box(door, Vector3(1.f), true);
    ContactLog* seen = log(door);
    frames(1);
    EXPECT_EQ(seen->events, std::vector<std::string>{"TE:Player"});
    seen->events.clear();
    // The objects stay where they are. Only the kind of contact changes, so one step has to close
    // the trigger contact and open a collision.
    c->setIsTrigger(false);
    frames(1);
    // Sorted because the test does not fix which of the two messages comes first; "CE" sorts
    // before "TX".
    std::sort(seen->events.begin(), seen->events.end());
    EXPECT_EQ(seen->events, (std::vector<std::string>{"CE:Player", "TX:Player"}));
}

TEST_F(PhysicsTest, DisabledOrDestroyedCollidersLeaveWithoutExit) {
    SceneObject* player = make("Player", {0, 0, 0});
    capsule(player);
    body(player, true);
    ContactLog* seen = log(player);
    BoxCollider* item = box(make("Item", {0, 0, 0.6f}), Vector3(1.f), true);
    SceneObject* coin = make("Coin", {0, 0, -0.6f});
    box(coin, Vector3(1.f), true);
    frames(1);
    EXPECT_EQ(seen->count("TE"), 2);

    // A collider that is switched off or destroyed ends its contact silently. Code that counts
    // enters against exits cannot rely on an exit here.
    item->setEnabled(false);
    coin->destroy();
    frames(3);
    EXPECT_EQ(seen->count("TX"), 0);

    seen->events.clear();
    // The earlier contact has been forgotten, so the same overlap is reported as an enter again
    // and not as a stay.
    item->setEnabled(true);
    frames(1);
    EXPECT_EQ(seen->events, std::vector<std::string>{"TE:Item"});
}

// Handlers destroying or deactivating things mid-delivery (ASan watches this one).
class DestroyOnEnter : public Component {
    VR_COMPONENT(DestroyOnEnter, Component)
public:
    // Frees the other object at once, while this step's messages are still being delivered, so
    // nothing later in the delivery may touch it or its collider.
    void onTriggerEnter(Collider& other) override { other.gameObject()->destroyNow(); }
};
VR_REGISTER_COMPONENT(DestroyOnEnter);

class HideOnEnter : public Component {
    VR_COMPONENT(HideOnEnter, Component)
public:
    // The object stays allocated and only leaves the physics world, also in the middle of
    // delivery.
    void onTriggerEnter(Collider&) override { gameObject()->setActive(false); }
};
VR_REGISTER_COMPONENT(HideOnEnter);

TEST_F(PhysicsTest, HandlersMayDestroyOrDeactivateDuringDelivery) {
    SceneObject* player = make("Player", {0, 0, 0});
    capsule(player);
    body(player, true);
    // Added before the logger on purpose of order: the logger would see each coin if it came
    // first.
    player->addComponent<DestroyOnEnter>();
    ContactLog* seen = log(player);
    // Handles turn false once their object is destroyed, so the coins can be checked afterwards,
    // when raw pointers would dangle.
    std::vector<Handle<SceneObject>> coins;
    for (int i = 0; i < 3; ++i) {
        // Offsets of 0, 0.3 and 0.6 all overlap the player, so three contacts are due in the same
        // step, and each handler call destroys one coin.
        SceneObject* coin = make("Coin" + std::to_string(i), {0, 0, 0.3f * i});
        box(coin, Vector3(1.f), true);
        coins.emplace_back(coin);
    }
    // Ten metres away, so the two situations cannot touch each other.
    SceneObject* walker = make("Walker", {10, 0, 0});
    capsule(walker);
    body(walker, true);
    ContactLog* walkerLog = log(walker);
    SceneObject* door = make("Door", {10, 0, 0.5f});
    box(door, Vector3(1.f), true);
    door->addComponent<HideOnEnter>();
    ContactLog* doorLog = log(door);
    frames(3);
    // Each coin died in the player's first handler: the logger after it never saw one.
    for (auto& coin : coins) EXPECT_FALSE(coin);
    EXPECT_TRUE(seen->events.empty());
    // The door hid itself in its first handler: its logger was skipped, and leaving the world
    // that way ends the contact without an exit. (Whether the walker's side came first depends
    // on which pair member is older.)
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(doorLog->events.empty());
    EXPECT_LE(walkerLog->count("TE"), 1);
    // If the walker logged anything, it was that one enter: no stay and no exit followed.
    EXPECT_EQ(walkerLog->count("TE"), static_cast<int>(walkerLog->events.size()));
}

// Only components with a handler are called; a handler a class inherits counts as its own.
class CountsEnters : public Component {
    VR_COMPONENT(CountsEnters, Component)
public:
    int enters = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
};
VR_REGISTER_COMPONENT(CountsEnters);

// Declares no handler of its own; the override comes from CountsEnters.
class InheritsEnters : public CountsEnters {
    VR_COMPONENT(InheritsEnters, CountsEnters)
};
VR_REGISTER_COMPONENT(InheritsEnters);

// Overrides the exit handler alone, without enter or stay.
class CountsHitsLeaving : public Component {
    VR_COMPONENT(CountsHitsLeaving, Component)
public:
    int exits = 0;
    void onCollisionExit(const Collision&) override { ++exits; }
};
VR_REGISTER_COMPONENT(CountsHitsLeaving);

TEST_F(PhysicsTest, HandlersAreFoundThroughTheClassChain) {
    EXPECT_TRUE(typeOf<InheritsEnters>().hooks & kHookTriggers);
    EXPECT_FALSE(typeOf<InheritsEnters>().hooks & kHookCollisions);
    // One bit stands for a family of handlers: overriding only the exit is enough to set the
    // collision bit.
    EXPECT_TRUE(typeOf<CountsHitsLeaving>().hooks & kHookCollisions);
    EXPECT_FALSE(typeOf<Rigidbody>().hooks & (kHookTriggers | kHookCollisions));

    SceneObject* player = make("Player", {0, 0, 0});
    capsule(player);
    body(player, true);
    auto* own = player->addComponent<CountsEnters>();
    auto* inherited = player->addComponent<InheritsEnters>();
    auto* leaving = player->addComponent<CountsHitsLeaving>();
    box(make("Item", {0, 0, 0.6f}), Vector3(1.f), true);
    SceneObject* wall = make("Wall", {0, 0, -0.6f});
    box(wall);
    frames(1);
    // Takes the wall out of reach, so the next step ends the collision and sends the exit. The
    // item stays in touch through both steps but may count as entered only once.
    wall->transform().setPosition({0, 0, -5});
    frames(1);
    EXPECT_EQ(own->enters, 1);
    EXPECT_EQ(inherited->enters, 1);
    EXPECT_EQ(leaving->exits, 1);
}

TEST_F(PhysicsTest, LayerMatrixAndRunTimeLayerChanges) {
    const int player = Layers::nameToLayer("Player");
    const int enemy = Layers::nameToLayer("Enemy");
    Physics::ignoreLayerCollision(player, enemy);
    // Asked with the layers the other way round: ignoring a pair holds in both directions.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(enemy, player));

    SceneObject* hero = make("Hero", {0, 0, 0}, "Player");
    capsule(hero);
    body(hero, true);
    ContactLog* seen = log(hero);
    SceneObject* foe = make("Foe", {0, 0, 0.6f}, "Enemy");
    box(foe, Vector3(1.f), true);
    frames(2);
    EXPECT_TRUE(seen->events.empty());

    // Both objects have overlapped from the start, so the change of layer alone has to bring the
    // contact about, and it begins with an enter.
    foe->setLayer(Layers::nameToLayer("Default"));
    frames(1);
    EXPECT_EQ(seen->events, std::vector<std::string>{"TE:Foe"});

    seen->events.clear();
    // Ignoring the layers during an overlap ends the contact with an exit, unlike disabling a
    // collider. Two frames pass to show that it is sent only once.
    Physics::ignoreLayerCollision(player, Layers::nameToLayer("Default"));
    frames(2);
    EXPECT_EQ(seen->events, std::vector<std::string>{"TX:Foe"});
}

TEST_F(PhysicsTest, KinematicChildFollowsItsMovingParent) {
    SceneObject* rig = make("Rig", {0, 0, -5});
    // The rig has neither body nor collider. The player's local position is 0, so its world
    // position is the rig's, 5 m short of the gate.
    SceneObject* player = SceneObject::create("Player", &rig->transform());
    capsule(player);
    body(player, true);
    ContactLog* seen = log(make("Gate", {0, 0, 0}));
    box(seen->gameObject(), Vector3(1.f), true);
    frames(2);
    EXPECT_TRUE(seen->events.empty());
    // Nothing is written to the player itself; its kinematic body has to pick up the new world
    // pose from the parent.
    rig->transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(seen->events, std::vector<std::string>{"TE:Player"});
}

} // namespace
} // namespace vr::test

namespace vr::test {
namespace {

// A body made of two solid children: contacts name the child that touched.
TEST_F(PhysicsTest, ContactsOfACompoundBodyNameTheTouchingChild) {
    SceneObject* cart = make("Cart", {0, 0, 0});
    // The body is added before any collider exists, so the children's boxes have to join it as
    // they appear.
    body(cart, true);
    ContactLog* onCart = log(cart);
    SceneObject* front = SceneObject::create("Front", &cart->transform());
    front->transform().setLocalPosition({0, 0, 2});
    box(front);
    ContactLog* onFront = log(front);
    SceneObject* back = SceneObject::create("Back", &cart->transform());
    back->transform().setLocalPosition({0, 0, -2});
    box(back);
    // The gate spans z = 2.3 to 3.3 and the front box 1.5 to 2.5, so they overlap by 0.2. The back
    // box ends at -1.5, far away.
    ContactLog* gate = log(make("Gate", {0, 0, 2.8f}));
    box(gate->gameObject(), Vector3(1.f), true);
    frames(2);
    EXPECT_EQ(gate->events, (std::vector<std::string>{"TE:Front", "TS:Front"}));
    EXPECT_EQ(onFront->events, (std::vector<std::string>{"TE:Gate", "TS:Gate"}));
    // The cart has no collider of its own and hears of the contact because its body carries the
    // front box.
    EXPECT_EQ(onCart->events, (std::vector<std::string>{"TE:Gate", "TS:Gate"}));

    // Carried on until the back passes through as well.
    gate->events.clear();
    // Puts the back box at z = 2.8, right on the gate, and the front at 6.8, beyond it. The same
    // body touches the gate before and after, so contacts tracked by body alone would give a stay
    // instead of this exit and enter.
    cart->transform().setPosition({0, 0, 4.8f});
    frames(1);
    std::sort(gate->events.begin(), gate->events.end());
    EXPECT_EQ(gate->events, (std::vector<std::string>{"TE:Back", "TX:Front"}));
}

} // namespace
} // namespace vr::test

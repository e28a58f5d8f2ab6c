/*
 * Drives a battle controller in a test engine frame by frame and checks when a battle starts, is
 * decided and reports its result. Most tests build a scene and a controller through the fixture,
 * change the controller's state by hand, let frames pass and then read back state, counters or
 * logged errors. The position helpers are static and are tested with plain numbers. The last tests
 * take the entity collection and the camera rig on their own, without a controller.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/BattleMapData.h"
#include "game/battle/EntityCollection.h"
#include "tests/game/battle/BattleTestKit.h"

namespace battle_test {
namespace {

VR_REGISTER_COMPONENT(DecidedController);
VR_REGISTER_COMPONENT(PlainRole);
VR_REGISTER_COMPONENT(OtherRole);

using Controller = BattleFixture;

TEST_F(Controller, ADecisionOnFrame1003IsReportedOnFrame1010Once) {
    auto* c = MakeController(MakeScene());
    int reported = 0;
    long long reportedOn = 0;
    c->onBattleFinish = [&](const BattleResult& r) {
        ++reported;
        reportedOn = vr::Time::frameCount();
        EXPECT_EQ(r.mapId, 7);
    };
    c->GameStart();
    // Setup must not have run past frame 1002 already, or the loop would do nothing and the frame
    // numbers expected below would not fit.
    while (vr::Time::frameCount() < 1002)
        engine.frame();
    c->decided = true; // seen from frame 1003 on
    // Forty frames go well past 1010, so a second report would show up in the count. The report
    // comes seven frames after the decision is first seen: 1003 + 7 = 1010.
    frames(40);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(reportedOn, 1010);
    EXPECT_EQ(c->results, 1);
    EXPECT_EQ(c->state(), BattleController::State_End);
}

TEST_F(Controller, NothingIsDecidedBeforeTheStart) {
    auto* c = MakeController(MakeScene());
    // The decision is ready from the first frame on, yet without GameStart the controller must not
    // even ask for a result: the results counter stays at 0.
    c->decided = true;
    frames(30);
    EXPECT_EQ(c->state(), BattleController::State_NotStarted);
    EXPECT_EQ(c->results, 0);
}

TEST_F(Controller, BattleTimeRunsFromTheStartWithTheTimeScale) {
    auto* c = MakeController(MakeScene());
    frames(30);
    EXPECT_EQ(c->time(), 0.f);
    c->GameStart();
    frames(60);
    EXPECT_NEAR(c->time(), 1.f, 1e-4f);
    // The 30 frames before the start are left out of the frame count as well as of the time.
    EXPECT_EQ(c->frameCount(), 60);
    // Sixty frames make one second at scale 1, so at half scale the next sixty add 0.5 and the
    // total is 1.5. The scale is global to the engine, which is why it is put back before the
    // check.
    vr::Time::setTimeScale(0.5f);
    frames(60);
    vr::Time::setTimeScale(1.f);
    EXPECT_NEAR(c->time(), 1.5f, 1e-4f);
}

TEST_F(Controller, PlayAreaComesFromTheMarkersInWorldUnits) {
    // The markers span 0..10 in x and 0..40 in z relative to the scene. With the scene at x 100
    // and z -20 that becomes 100..110 and -20..20.
    auto* c = MakeController(MakeScene({100, 5, -20}));
    EXPECT_FLOAT_EQ(c->minX(), 100);
    EXPECT_FLOAT_EQ(c->maxX(), 110);
    EXPECT_FLOAT_EQ(c->minZ(), -20);
    EXPECT_FLOAT_EQ(c->maxZ(), 20);
    EXPECT_EQ(c->level(), 3);
    EXPECT_EQ(c->mapId(), 7);
    EXPECT_EQ(c->myPlayerId(), 42);
}

TEST_F(Controller, MissingMarkersFallBackToTheMapBoundsElseAnEmptyArea) {
    Battle3DScene* scene = MakeScene({100, 0, 0}, false);
    BattleMapData map;
    map.minX = 1, map.maxX = 9, map.minZ = 2, map.maxZ = 30;
    BattleData data;
    auto* c = vr::SceneObject::create("Controller")->addComponent<DecidedController>();
    // Map bounds are relative to the scene too: x 1..9 with the scene at 100 gives 101..109, while
    // z keeps 2..30 because the scene stands at z 0. The missing markers are still logged, as one
    // error that names the scene object.
    c->Init(&data, 1, scene, &map, nullptr);
    EXPECT_FLOAT_EQ(c->minX(), 101);
    EXPECT_FLOAT_EQ(c->maxX(), 109);
    EXPECT_FLOAT_EQ(c->maxZ(), 30);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("\"Scene\""), std::string::npos) << log.errors()[0];

    // A second Init on the same controller must replace the area of the first one. With neither
    // markers nor map it collapses to zero instead of keeping 101..109.
    c->Init(&data, 1, scene, nullptr, nullptr);
    EXPECT_EQ(c->minX(), 0);
    EXPECT_EQ(c->maxZ(), 0);
}

TEST_F(Controller, EmptyBattleDataIsRefused) {
    auto* c = vr::SceneObject::create("Controller")->addComponent<DecidedController>();
    c->Init(nullptr, 5, MakeScene(), nullptr, nullptr);
    EXPECT_TRUE(log.contains("battle null"));
    // The id reads 1 and the scene is null although a 5 and a real scene were passed, so a refused
    // Init takes over neither.
    EXPECT_EQ(c->myPlayerId(), 1);
    EXPECT_EQ(c->battle3DScene(), nullptr);
}

struct ClampCase {
    vr::Vector3 in;
    float margin;
    vr::Vector3 out;
};

TEST(ClampPos, KeepsInsideWithTheUpperBoundWinningInANarrowArea) {
    const ClampCase cases[] = {
        {{-5, 2, 50}, 1, {1, 2, 39}}, // both axes, y kept
        {{5, 0, 20}, 1, {5, 0, 20}},  // inside
        {{11, 0, -1}, 0, {10, 0, 0}}, // on the bounds
        {{5, 0, 20}, 6, {4, 0, 20}},  // x range 6..4: lower first, then the upper bound wins
    };
    for (const auto& c : cases) {
        // The margin shrinks the 0..10 by 0..40 area from each side: margin 1 leaves 1..9 and
        // 1..39, so (-5, 2, 50) lands on (1, 2, 39). With margin 6 the x of 5 is first raised to 6
        // and then lowered to 4.
        const vr::Vector3 got = BattleController::ClampPos(c.in, 0, 10, 0, 40, c.margin);
        EXPECT_EQ(got, c.out) << c.in.x << "," << c.in.z << " margin " << c.margin;
    }
}

TEST(IsPosInRange, BoundsAreInclusive) {
    // Margin 1 leaves x 1..9 and z 1..39. A point exactly on a corner counts as inside, 0.999 and
    // 39.01 are just outside, and the height of 7 plays no part.
    struct Case {
        vr::Vector3 pos;
        float margin;
        bool in;
    } cases[] = {{{1, 0, 1}, 1, true}, {{0.999f, 0, 5}, 1, false}, {{9, 7, 39}, 1, true}, {{5, 0, 39.01f}, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(BattleController::IsPosInRange(c.pos, 0, 10, 0, 40, c.margin), c.in);
}

TEST_F(Controller, RandomPositionsStayBetweenTheBoundsEvenWhenInverted) {
    auto* c = MakeController(MakeScene());
    // The positions are random, so many are drawn; the margin is the same for the draw and for the
    // check.
    for (int i = 0; i < 200; ++i) {
        const vr::Vector3 p = c->RandomPos(1);
        EXPECT_TRUE(c->IsPosInRange(p, 1)) << p.x << "," << p.z;
        EXPECT_EQ(p.y, 0);
        const vr::Vector3 q = BattleController::RandomPos(5, -5, 3, 3); // inverted x, empty z
        EXPECT_GE(q.x, -5);
        EXPECT_LE(q.x, 5);
        EXPECT_EQ(q.z, 3);
    }
    // The seeded game random: the same seed draws the same positions.
    engine.random().setSeed(9);
    // Nothing else may draw from the game random between the seeding and the call, or the two
    // positions would differ.
    const vr::Vector3 first = c->RandomPos(0);
    engine.random().setSeed(9);
    EXPECT_EQ(c->RandomPos(0), first);
}

TEST_F(Controller, LookupsMatchTheExactClassAndSkipDestroyedEntities) {
    auto* c = MakeController(MakeScene());
    auto* plainA = vr::SceneObject::create("A")->addComponent<PlainRole>();
    auto* other = vr::SceneObject::create("B")->addComponent<OtherRole>();
    auto* plainC = vr::SceneObject::create("C")->addComponent<PlainRole>();
    // The casts give the braced list one element type, which the loop needs to deduce it. The
    // tracking order B, A, C matters: GetEntity returns the first match and GetEntities keeps this
    // order.
    for (ViewEntity* e :
         {static_cast<ViewEntity*>(other), static_cast<ViewEntity*>(plainA), static_cast<ViewEntity*>(plainC)})
        c->Track(e);
    EXPECT_EQ(c->GetEntity<PlainRole>(), plainA);
    EXPECT_EQ(c->GetEntities<PlainRole>(), (std::vector<PlainRole*>{plainA, plainC}));
    EXPECT_EQ(c->GetEntities<OtherRole>(), (std::vector<OtherRole*>{other}));
    EXPECT_EQ(c->GetEntity<RoleEntity>(), nullptr) << "the abstract base matches nothing";
    // The destroyed entity is not untracked and no frame passes, so the lookups themselves have to
    // skip it.
    plainA->gameObject()->destroy();
    EXPECT_EQ(c->GetEntity<PlainRole>(), plainC);
    EXPECT_EQ(c->GetEntities<PlainRole>().size(), 1u);
}

TEST_F(Controller, PooledEntitiesLiveUnderTheBattleAndAreReused) {
    auto* c = MakeController(MakeScene());
    bool isNew = false;
    PlainRole* first = c->GenViewEntity<PlainRole>(isNew);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(first->gameObject()->name(), "PlainRole");
    EXPECT_EQ(first->transform().parent(), c->dynamicWidgetsNode());
    EXPECT_EQ(c->dynamicWidgetsNode()->gameObject()->name(), "动态物件");
    EXPECT_EQ(first->battleController(), c) << "a subclass controller is found above";
    // Recycling hands the entity back to the pool; the next request for the same class must return
    // that very object and set isNew to false.
    c->Recycle(first);
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "recycled entities stay active";
    PlainRole* again = c->GenViewEntity<PlainRole>(isNew);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(isNew);
    // The handle can still be asked once the object is destroyed, when the raw pointer must no
    // longer be followed.
    const vr::Handle<PlainRole> kept(again);
    c->gameObject()->destroy();
    frames(1);
    EXPECT_FALSE(kept) << "pooled entities go with their battle";
}

// A listener that shows no numbers: AddNumInfo just returns null. Being a component as well, it
// goes away with its scene object, which is what the test below needs.
class CountingView : public vr::Component, public IBattleControllerView {
    VR_COMPONENT(CountingView, vr::Component)
public:
    NumInfoUi* AddNumInfo(int, vr::Transform*, vr::Vector3, bool, vr::Vector3, bool) override { return nullptr; }
};
VR_REGISTER_COMPONENT(CountingView);

TEST_F(Controller, AListenerThatIsGoneReadsAsNone) {
    auto* c = MakeController(MakeScene());
    auto* view = vr::SceneObject::create("Hud")->addComponent<CountingView>();
    c->setBattleListener(view);
    EXPECT_EQ(c->battleListener(), view);
    view->gameObject()->destroy();
    // Read straight after the destruction, with no frame in between and without the listener being
    // reset by hand.
    EXPECT_EQ(c->battleListener(), nullptr);
}

TEST_F(Controller, BlockTestCastsAtHeightOneAsFarAsThePointsAreApart) {
    auto* c = MakeController(MakeScene());
    vr::SceneObject* wall = vr::SceneObject::create("Wall");
    wall->transform().setPosition({0, 1, 5});
    // The box spans y 0.75..1.25 and z 4.5..5.5. A ray from (0, 1, 0) along z therefore meets its
    // front face after 4.5.
    wall->addComponent<vr::BoxCollider>()->setSize({4, 0.5f, 1});
    vr::RaycastHit hit;
    // The wall is a thin band around y = 1: the points' own heights do not matter.
    EXPECT_TRUE(c->CheckBlockWithObj({0, 7, 0}, {0, -3, 10}, hit, BattleController::layerDefaultMask()));
    EXPECT_EQ(hit.gameObject(), wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The points are 4 apart, so the ray ends half a unit before the wall.
    EXPECT_FALSE(c->CheckBlockWithObj({0, 0, 0}, {0, 0, 4}, hit, BattleController::layerDefaultMask()));
    EXPECT_FALSE(c->CheckBlockWithObj({0, 0, 0}, {0, 0, 10}, hit, BattleController::layerIgnoreRaycastMask()));
    EXPECT_FALSE(c->CheckBlockWithObj({0, 0, 0}, {0, 5, 0}, hit, BattleController::layerDefaultMask()))
        << "no horizontal direction";
}

TEST(Layers, HelpersNameTheEngineLayers) {
    EXPECT_EQ(BattleController::layerDefault(), 0);
    // The plain helper returns a layer index, the mask helpers a single bit: index 1 becomes 2 and
    // index 2 becomes 4.
    EXPECT_EQ(BattleController::layerTransparentFXMask(), 1u << 1);
    EXPECT_EQ(BattleController::layerIgnoreRaycastMask(), 1u << 2);
}

} // namespace
} // namespace battle_test

namespace battle_test {
namespace {

TEST_F(Controller, EntityCollectionNumbersLiveEntitiesAndRefusesBadIds) {
    EntityCollection entities;
    auto* a = vr::SceneObject::create("A")->addComponent<PlainRole>();
    auto* gone = vr::SceneObject::create("B")->addComponent<PlainRole>();
    gone->gameObject()->destroy();
    entities.AddEntity(a);
    // Destroyed and null entities are dropped without an error and use up no id, so the one live
    // entity has id 0 and the counter stands at 1.
    entities.AddEntity(gone);
    entities.AddEntity(nullptr);
    EXPECT_EQ(entities.entitisCount(), 1);
    EXPECT_EQ(entities.GetCurEntityId(), 1);
    EXPECT_EQ(entities.GetEntity<PlainRole>(0), a);
    // A valid id with the wrong class gives null silently, whereas an id outside 0..count-1 gives
    // null and logs one error.
    EXPECT_EQ(entities.GetEntity<OtherRole>(0), nullptr);
    EXPECT_TRUE(log.errors().empty());
    for (int bad : {-1, 1})
        EXPECT_EQ(entities.GetEntity<PlainRole>(bad), nullptr);
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(log.errors()[1], "entityId:1  m_Entities.Count:1");
}

TEST_F(Controller, CameraRigEasesToItsTargetAndIgnoresTinyChanges) {
    vr::SceneObject* rig = vr::SceneObject::create("Rig");
    auto* camera = rig->addComponent<BattleCamera>();
    camera->SetTargetPos({10, 0, 0});
    frames(1);
    EXPECT_NEAR(rig->transform().position().x, 0.5f, 1e-4f) << "5 % of the way per frame";
    // If 95 % of the distance remains after each frame, 201 frames leave about 10 * 0.95^201 =
    // 0.0003, which is within the tolerance.
    frames(200);
    EXPECT_NEAR(rig->transform().position().x, 10, 1e-3f);
    // The rig is put back to 0 while its last target is still 10. That 10.02 starts no move shows
    // that the change is not measured from where the rig stands.
    rig->transform().setPosition({0, 0, 0});
    // Cleared by hand, so that a true value afterwards can only come from SetTargetPos.
    camera->inMoving = false;
    camera->SetTargetPos({10.02f, 0, 0}); // within about 0.03: no new move
    EXPECT_FALSE(camera->inMoving);
    camera->SetTargetPos({10.1f, 0, 0});
    EXPECT_TRUE(camera->inMoving);
}

} // namespace
} // namespace battle_test

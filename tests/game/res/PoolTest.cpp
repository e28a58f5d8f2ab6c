/*
 * Checks three ways of keeping objects for reuse. Pool copies a template and takes its copies
 * back, ObjectPool keeps returned components by type and calls a factory when it has none, and
 * WidgetCache holds one component per type and key without any return step. The tests look at
 * object identity and active state, and at what happens to objects destroyed or returned twice in
 * between.
 */
#include "engine/assets/Template.h"
#include "game/res/ObjectPool.h"
#include "game/res/Pool.h"
#include "game/res/WidgetCache.h"
#include "tests/game/res/ResFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Entity and its subclass Enemy test how types are matched on return, while Stranger is a type no
// caller has asked for.
class Entity : public vr::Component {
    VR_COMPONENT(Entity, vr::Component)
};
class Enemy : public Entity {
    VR_COMPONENT(Enemy, Entity)
};
class Stranger : public vr::Component {
    VR_COMPONENT(Stranger, vr::Component)
};
VR_REGISTER_COMPONENT(Entity);
VR_REGISTER_COMPONENT(Enemy);
VR_REGISTER_COMPONENT(Stranger);

class PoolTest : public ResFixture {
protected:
    Pool& pool = *vr::SceneObject::create("Pool")->addComponent<Pool>();
    // The template's own position is not zero, so a test can tell whether Gen keeps it or replaces
    // it.
    PoolTest() { pool.SetTemplate(vr::Template::fromJson(R"({"name": "Item", "position": [1, 2, 3]})", "test")); }
};

// A new copy gets local position 0, not the template's (1, 2, 3), which puts it at the pool's (5,
// 0, 0). A reused one is switched on again but not moved, so callers must place it themselves.
TEST_F(PoolTest, GenCopiesUnderThePoolAndReusesReturnedObjects) {
    pool.transform().setPosition({5, 0, 0});
    vr::SceneObject* a = pool.Gen();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parent(), pool.gameObject());
    EXPECT_EQ(a->transform().localPosition(), vr::Vector3(0.f));
    a->transform().setPosition({9, 9, 9});
    pool.Recycle(a);
    EXPECT_FALSE(a->activeSelf());
    vr::SceneObject* again = pool.Gen();
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), vr::Vector3(9.f)); // where it was left
}

// With two entries for a, both calls in the last line would return the same object to two owners.
TEST_F(PoolTest, ReturningTwiceKeepsOneEntry) {
    vr::SceneObject* a = pool.Gen();
    pool.Recycle(a);
    pool.Recycle(a);
    EXPECT_EQ(pool.InactiveCount(), 1u);
    EXPECT_NE(pool.Gen(), pool.Gen());
}

// b is returned last and destroyed while it waits, so Gen has to pass over its entry to reach a.
// After that nothing usable is left, and fresh must be a new copy.
TEST_F(PoolTest, DestroyedObjectsAreNeverHandedOut) {
    vr::SceneObject* a = pool.Gen();
    vr::SceneObject* b = pool.Gen();
    pool.Recycle(a);
    pool.Recycle(b);
    b->destroy();
    vr::SceneObject* next = pool.Gen();
    EXPECT_EQ(next, a);
    vr::SceneObject* fresh = pool.Gen();
    EXPECT_NE(fresh, b);
    EXPECT_TRUE(fresh->alive());
}

// Clear destroys the copy still in use at once, as the empty handle shows without a frame, and
// leaves the returned one alive.
TEST_F(PoolTest, ClearDestroysHandedOutObjectsOnly) {
    vr::Handle<vr::SceneObject> out(pool.Gen());
    vr::SceneObject* back = pool.Gen();
    pool.Recycle(back);
    pool.Clear();
    EXPECT_FALSE(out);
    EXPECT_TRUE(back->alive());
    EXPECT_EQ(pool.ActiveCount(), 0u);
}

class ObjectPoolTest : public ResFixture {
protected:
    ObjectPool& pool = *vr::SceneObject::create("Pools")->addComponent<ObjectPool>();
    template <class T>
    static std::function<T*()> maker() {
        // The word template is required because the expression before addComponent depends on T.
        return [] { return vr::SceneObject::create(T::staticTypeName())->template addComponent<T>(); };
    }
};

// GetCache reports through isNew whether the factory ran, so a caller knows when to do first-time
// setup. Recycle hides the object and GetCache shows it again.
TEST_F(ObjectPoolTest, NewWhenEmptyThenTheReturnedOne) {
    bool isNew = false;
    Entity* e = pool.GetCache<Entity>(maker<Entity>(), isNew);
    EXPECT_TRUE(isNew);
    pool.Recycle(e);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(pool.GetCache<Entity>(maker<Entity>(), isNew), e);
    EXPECT_FALSE(isNew);
    EXPECT_TRUE(e->gameObject()->activeSelf());
}

// The factory makes an Enemy for an Entity request. Recycle must file it under the requested type,
// because filing it under Enemy would leave the next Entity request with nothing to reuse.
TEST_F(ObjectPoolTest, ASubclassGoesBackWhereItWasRequested) {
    bool isNew = false;
    const std::function<Entity*()> makeEnemy = [] { return vr::SceneObject::create("Enemy")->addComponent<Enemy>(); };
    Entity* e = pool.GetCache<Entity>(makeEnemy, isNew);
    ASSERT_TRUE(isNew);
    pool.Recycle(e);
    EXPECT_EQ(pool.GetCache<Entity>(maker<Entity>(), isNew), e);
    EXPECT_FALSE(isNew);
}

// No GetCache call came before this Recycle, so the pool has no record of the type. It logs that,
// yet still hides the object and keeps it for the next request.
TEST_F(ObjectPoolTest, AStrangerIsReportedButNotLost) {
    vr::test::LogCapture log;
    auto* s = vr::SceneObject::create("S")->addComponent<Stranger>();
    pool.Recycle(s);
    EXPECT_TRUE(log.contains("type:Stranger  has not gen cache"));
    EXPECT_FALSE(s->gameObject()->activeSelf());
    bool isNew = true;
    EXPECT_EQ(pool.GetCache<Stranger>(maker<Stranger>(), isNew), s);
    EXPECT_FALSE(isNew);

    // With this flag off, a returned object stays active.
    pool.disactiveObjAtRecycle = false;
    auto* t = vr::SceneObject::create("T")->addComponent<Stranger>();
    pool.Recycle(t);
    EXPECT_TRUE(t->gameObject()->activeSelf());
}

// The store holds a once and a dead b. The first request gets a, and the second must create c; a
// doubled entry would have handed a out again.
TEST_F(ObjectPoolTest, SkipsDestroyedAndDoubleReturns) {
    bool isNew = false;
    Entity* a = pool.GetCache<Entity>(maker<Entity>(), isNew);
    Entity* b = pool.GetCache<Entity>(maker<Entity>(), isNew);
    pool.Recycle(a);
    pool.Recycle(a);
    pool.Recycle(b);
    b->gameObject()->destroy();
    EXPECT_EQ(pool.GetCache<Entity>(maker<Entity>(), isNew), a);
    EXPECT_FALSE(isNew);
    Entity* c = pool.GetCache<Entity>(maker<Entity>(), isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(c, a);
}

// isNew starts as true to prove that the failing call writes false to it.
TEST_F(ObjectPoolTest, NoFactoryIsAnError) {
    vr::test::LogCapture log;
    bool isNew = true;
    EXPECT_EQ(pool.GetCache<Entity>(nullptr, isNew), nullptr);
    EXPECT_FALSE(isNew);
    EXPECT_TRUE(log.contains("get new obj func == null"));
}

// Asking again for a key returns the same widget even while it is in use, with its active state
// untouched. A destroyed widget is replaced under its key, so the dictionary ends with the two
// entries tip and other.
TEST_F(ObjectPoolTest, WidgetCacheKeepsOnePerKeyAndReplacesDestroyed) {
    WidgetCache& cache = *pool.gameObject()->addComponent<WidgetCache>();
    bool isNew = false;
    Entity* tip = cache.GetCache<Entity>(maker<Entity>(), "tip", isNew);
    EXPECT_TRUE(isNew);
    tip->gameObject()->setActive(false);
    EXPECT_EQ(cache.GetCache<Entity>(maker<Entity>(), "tip", isNew), tip);
    EXPECT_FALSE(isNew);
    EXPECT_FALSE(tip->gameObject()->activeSelf()); // the caller shows or hides it
    EXPECT_NE(cache.GetCache<Entity>(maker<Entity>(), "other", isNew), tip);
    tip->gameObject()->destroy();
    Entity* again = cache.GetCache<Entity>(maker<Entity>(), "tip", isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(cache.GetDict<Entity>().size(), 2u);
}

} // namespace

/*
 * Exercises SceneObjects and Components through the public engine calls: lookups by exact or base
 * class, cloning, calling methods by name or after a delay, and also the random source and layer
 * names. Two small component classes, one derived from the other, are registered with the type
 * system and serve as subjects. Fixture tests get a fresh Engine each, which must exist before
 * they create objects because those join its scene. Delayed calls come due as a test steps
 * engine.frame().
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {

class BaseThing : public Component {
    VR_COMPONENT(BaseThing, Component)
public:
    int value = 0;
    Handle<SceneObject> target;
    Handle<BaseThing> peer;
    // What is listed here can be reached by name: callMethod and invoke find Bump and Add, and
    // findField finds value.
    static void Describe(TypeBuilder<BaseThing>& t) {
        t.field("value", &BaseThing::value).field("target", &BaseThing::target).field("peer", &BaseThing::peer);
        t.method("Bump", &BaseThing::Bump).method("Add", &BaseThing::Add);
    }
    void Bump() { ++value; }
    void Add(int n) { value += n; }
};
VR_REGISTER_COMPONENT(BaseThing);

// Adds no members, so a lookup that treats it differently from BaseThing does so by class alone.
class DerivedThing : public BaseThing {
    VR_COMPONENT(DerivedThing, BaseThing)
};
VR_REGISTER_COMPONENT(DerivedThing);

class ObjectModelTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(ObjectModelTest, TypeLookupsMatchExactClassUnlessAsked) {
    SceneObject* obj = SceneObject::create("o");
    auto* derived = obj->addComponent<DerivedThing>();
    EXPECT_EQ(obj->getComponent<BaseThing>(), nullptr);
    EXPECT_EQ(obj->getComponent<DerivedThing>(), derived);
    EXPECT_EQ(obj->getComponentDerived<BaseThing>(), derived);
    EXPECT_EQ((engine.scene().findObjectOfType<BaseThing>()), nullptr);
    // The second template argument admits subclasses. The extra parentheses keep its comma from
    // splitting the macro's arguments.
    EXPECT_EQ((engine.scene().findObjectOfType<BaseThing, true>()), derived);
    EXPECT_TRUE(derived->type().isA(typeOf<BaseThing>()));
    EXPECT_EQ(typeOf<DerivedThing>().name, "DerivedThing");
    EXPECT_EQ(TypeRegistry::instance().find("DerivedThing"), &typeOf<DerivedThing>());
    EXPECT_NE(typeOf<DerivedThing>().findField("value"), nullptr); // inherited
}

TEST_F(ObjectModelTest, ChildLookupsRespectInactiveAndAncestorsAreLive) {
    SceneObject* root = SceneObject::create("root");
    SceneObject* mid = SceneObject::create("mid", &root->transform());
    SceneObject* leaf = SceneObject::create("leaf", &mid->transform());
    auto* thing = leaf->addComponent<BaseThing>();
    // leaf stays switched on itself, yet the downward search skips it because an ancestor is
    // inactive. Passing true lifts that.
    mid->setActive(false);
    EXPECT_EQ(root->getComponentInChildren<BaseThing>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<BaseThing>(true), thing);
    EXPECT_EQ(root->getComponentsInChildren<BaseThing>(true).size(), 1u);
    SceneObject* other = SceneObject::create("other");
    auto* holder = other->addComponent<DerivedThing>();
    EXPECT_EQ((leaf->getComponentInParent<DerivedThing>()), nullptr);
    // Only mid's parent changes between the two identical lookups, so an answer remembered from
    // the first would fail the second.
    mid->transform().setParent(&other->transform());
    EXPECT_EQ((leaf->getComponentInParent<DerivedThing>()), holder);
}

TEST_F(ObjectModelTest, BaseClassLookupsFindDerivedComponentsAlongTheTree) {
    SceneObject* root = SceneObject::create("root");
    SceneObject* mid = SceneObject::create("mid", &root->transform());
    SceneObject* leaf = SceneObject::create("leaf", &mid->transform());
    auto* low = leaf->addComponent<DerivedThing>();
    auto* high = root->addComponent<DerivedThing>();
    mid->addComponent<BaseThing>();
    // mid's own BaseThing is not an exact match, so the search goes on down to leaf.
    EXPECT_EQ((mid->getComponentInChildren<DerivedThing>()), low);
    EXPECT_EQ((mid->getComponentInChildren<BaseThing, true>()), mid->getComponent<BaseThing>()); // self first
    EXPECT_EQ((root->getComponentsInChildren<BaseThing, true>().size()), 3u);
    EXPECT_EQ((root->getComponentsInChildren<BaseThing>().size()), 1u); // exact class: only mid's
    // Upward searches also start at the object itself: leaf answers from its own component, while
    // mid has no DerivedThing and has to go up to root.
    EXPECT_EQ((leaf->getComponentInParent<BaseThing, true>()), low);
    EXPECT_EQ((mid->getComponentInParent<DerivedThing>()), high);
    // Switching mid off takes mid and leaf out of the count, 3 down to 1, until inactive objects
    // are asked for.
    mid->setActive(false);
    EXPECT_EQ((root->getComponentsInChildren<BaseThing, true>().size()), 1u); // the root's own
    EXPECT_EQ((root->getComponentsInChildren<BaseThing, true>(true).size()), 3u);
}

TEST_F(ObjectModelTest, CloneCopiesTreeAndRemapsInternalReferences) {
    SceneObject* root = SceneObject::create("root");
    SceneObject* child = SceneObject::create("child", &root->transform());
    SceneObject* outside = SceneObject::create("outside");
    auto* a = root->addComponent<BaseThing>();
    auto* b = child->addComponent<BaseThing>();
    a->value = 7;
    // Two handles point into the tree about to be copied, one at an object and one at a component;
    // b's points outside it.
    a->target = child;
    a->peer = b;
    b->target = outside;
    child->setActive(false);

    SceneObject* copy = root->instantiate();
    ASSERT_NE(copy, root);
    auto* ca = copy->getComponent<BaseThing>();
    SceneObject* cchild = copy->findChild("child");
    ASSERT_NE(cchild, nullptr);
    EXPECT_EQ(ca->value, 7);
    EXPECT_EQ(ca->target.get(), cchild);
    EXPECT_EQ(ca->peer.get(), cchild->getComponent<BaseThing>());
    EXPECT_EQ(cchild->getComponent<BaseThing>()->target.get(), outside); // outside refs stay
    EXPECT_FALSE(cchild->activeSelf());
    // Equal field values do not make it the same component: the copy has an id of its own.
    EXPECT_NE(ca->id(), a->id());
}

TEST_F(ObjectModelTest, InstantiateUnderParentKeepsLocalPose) {
    SceneObject* proto = SceneObject::create("proto");
    proto->transform().setLocalPosition({1, 0, 0});
    SceneObject* parent = SceneObject::create("parent");
    parent->transform().setPosition({0, 0, 10});
    // The copy keeps its local (1, 0, 0), so under a parent at z = 10 it lands at (1, 0, 10).
    // Keeping the world pose would leave z at 0.
    SceneObject* copy = proto->instantiate(&parent->transform());
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_FLOAT_EQ(copy->transform().position().z, 10.f);
    EXPECT_FLOAT_EQ(copy->transform().position().x, 1.f);
}

TEST_F(ObjectModelTest, DetachedPrototypesRunNoHooksUntilAdopted) {
    // Built without SceneObject::create, the object belongs to the unique_ptr and is in no scene.
    auto proto = std::make_unique<SceneObject>("proto");
    auto* thing = proto->addComponent<BaseThing>();
    EXPECT_FALSE(thing->isActiveAndEnabled());
    EXPECT_TRUE(engine.scene().roots().empty());
    // The copy is still outside the scene until adopt puts it there; the prototype itself stays
    // detached.
    SceneObject* placed = SceneObject::adopt(proto->cloneDetached(), nullptr);
    EXPECT_TRUE(placed->getComponent<BaseThing>()->isActiveAndEnabled());
}

TEST_F(ObjectModelTest, MethodsByNameAndDelayedInvoke) {
    test::LogCapture log;
    auto* thing = SceneObject::create("o")->addComponent<BaseThing>();
    EXPECT_TRUE(thing->callMethod("Add", 5));
    EXPECT_EQ(thing->value, 5);
    // An unknown name is reported by a false result and a log line that contains it.
    EXPECT_FALSE(thing->callMethod("Nope"));
    EXPECT_TRUE(log.contains("Nope"));

    // At 1/60 s a frame, 0.1 s is six frames: five frames leave value at 5, the sixth makes it 6.
    thing->invoke("Bump", 0.1f);
    EXPECT_TRUE(thing->isInvoking("Bump"));
    for (int i = 0; i < 5; ++i) engine.frame();
    EXPECT_EQ(thing->value, 5);
    engine.frame();
    EXPECT_EQ(thing->value, 6);
    EXPECT_FALSE(thing->isInvoking());

    // The third argument is the repeat interval, here one frame. Two frames take value from 6 to
    // 8, and the frame after the cancel adds nothing.
    thing->invoke("Bump", 0.f, 1.f / 60.f);
    engine.frame();
    engine.frame();
    thing->cancelInvoke("Bump");
    engine.frame();
    EXPECT_EQ(thing->value, 8);
}

TEST_F(ObjectModelTest, InvokeOnDestroyedTargetIsDropped) {
    auto* thing = SceneObject::create("o")->addComponent<BaseThing>();
    thing->invoke("Bump", 0.f);
    // The call was due in the next frame, so it has to be dropped together with its target.
    thing->gameObject()->destroy();
    engine.frame();
    engine.frame(); // nothing runs on the freed component
    SUCCEED();
}

TEST(RandomSource, SeedReplaysAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
    Random r(1);
    for (int i = 0; i < 1000; ++i) {
        // Integer ranges leave out the upper end; the float check below lets it through.
        const int v = r.range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        const float f = r.range(2.f, 2.5f);
        EXPECT_GE(f, 2.f);
        EXPECT_LE(f, 2.5f);
    }
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 1), 5);
}

TEST(LayerNames, IndexAndMask) {
    EXPECT_EQ(Layers::nameToLayer("Default"), 0);
    EXPECT_EQ(Layers::nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::mask("Player"), 1u << Layers::nameToLayer("Player"));
    // Without a layer there is no bit to shift to, so the mask for an unknown name is 0 and
    // matches nothing.
    EXPECT_EQ(Layers::nameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::mask("Nope"), 0u);
    EXPECT_EQ(Layers::mask("Enemy", "Boss"), Layers::mask("Enemy") | Layers::mask("Boss"));
}

} // namespace

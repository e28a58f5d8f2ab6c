/*
 * Covers templates, JSON descriptions of object trees, on their way from file text to live
 * objects. Files written by a test are read through the asset database into a prototype outside
 * any scene, and instantiate() copies that into the engine's scene, where awake hooks run. Small
 * components declared here supply the fields to fill. A {"ref": path} value names an object by its
 * path, and much of the checking follows where such references point after loading, copying,
 * nesting and writing back. Bad input must give a single error that says where it is.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "tests/engine/assets/AssetTree.h"
#include "tests/support/LogCapture.h"

using namespace vr;

namespace {
enum class Mood { Calm, Angry, Sleepy };
}
// Names belong to the enumerators by position: "Angry" in a template gives Mood::Angry. A new
// enumerator needs its name at the same place in this list.
VR_ENUM_NAMES(Mood, "Calm", "Angry", "Sleepy");

namespace {

// A plain record, not a component: it is read from a JSON object as one element of Sample::route.
// Keys an element leaves out keep these defaults, as the second waypoint in ReadsEveryKindOfField
// does with its empty marker.
struct Waypoint {
    Vector3 at{0.f};
    float wait = 0;
    Handle<SceneObject> marker;
    // The strings are the JSON keys. A key missing from this list counts as unknown, which the
    // "bad record element" case relies on with "speed".
    static void Describe(RecordBuilder<Waypoint>& b) {
        b.field("at", &Waypoint::at).field("wait", &Waypoint::wait).field("marker", &Waypoint::marker);
    }
};

// One field of every kind templates carry.
class Sample : public Component {
    VR_COMPONENT(Sample, Component)
public:
    // Tests depend on this default: a count that cannot be read must leave it at 1, and the
    // prototype must still show 1 after an instance was changed.
    int count = 1;
    float speed = 2.5f;
    bool armed = false;
    std::string label = "none";
    Mood mood = Mood::Calm;
    Vector3 offset{0.f};
    Color tint;
    std::vector<Waypoint> route;
    // These three handles are written in the same {"ref": ...} form. The type of the field decides
    // whether the object, a component on it or its transform is stored.
    Handle<SceneObject> target;
    Handle<Sample> peer;
    Handle<Transform> anchor;
    std::shared_ptr<TextAsset> notes;
    static void Describe(TypeBuilder<Sample>& t) {
        // A field is known to templates only through its entry here, and the name also appears in
        // error locations such as /components/0/count.
        t.field("count", &Sample::count).field("speed", &Sample::speed).field("armed", &Sample::armed);
        t.field("label", &Sample::label).field("mood", &Sample::mood).field("offset", &Sample::offset);
        t.field("tint", &Sample::tint).field("route", &Sample::route).field("target", &Sample::target);
        t.field("peer", &Sample::peer).field("anchor", &Sample::anchor).field("notes", &Sample::notes);
    }
};
// Lets a template create the component from "type": "Sample". A type name that is not known, like
// "Nope" in the bad cases, is reported and skipped.
VR_REGISTER_COMPONENT(Sample);

// Describes only its own field, yet templates set count and extra side by side on it, so the
// fields of Sample come along through the base class.
class SampleChild : public Sample {
    VR_COMPONENT(SampleChild, Sample)
public:
    int extra = 0;
    static void Describe(TypeBuilder<SampleChild>& t) { t.field("extra", &SampleChild::extra); }
};
VR_REGISTER_COMPONENT(SampleChild);

class Hooked : public Component {
    VR_COMPONENT(Hooked, Component)
public:
    // Shared by all instances and not reset between tests, so a test sets it to zero before it
    // counts.
    static inline int awakes = 0;

protected:
    void awake() override { ++awakes; }
};
VR_REGISTER_COMPONENT(Hooked);

class TemplateTest : public ::testing::Test {
protected:
    // Goes through the shared database, so a second load of the same path returns the cached
    // template until the cache is cleared.
    std::shared_ptr<Template> load(const std::string& path) { return AssetDatabase::instance().load<Template>(path); }

    Engine engine;
    test::AssetTree tree;
    test::LogCapture log;
};

// A crate with a lid carrying two Samples; the lid's first Sample points at the crate's root.
constexpr const char* kCrate = R"({
  "name": "Crate",
  "components": [{"type": "Sample", "label": "crate"}],
  "children": [{"name": "Lid", "position": [0, 1, 0],
                "components": [{"type": "Sample", "target": {"ref": ""}},
                               {"type": "Sample", "count": 5, "target": {"ref": "Lid"}}]}]
})";

// A level holding two crate instances, one renamed, moved, deactivated and overridden.
constexpr const char* kLevel = R"({
  "name": "Level",
  "children": [
    {"name": "Marker", "layer": "Ground"},
    {"template": "Demo/Crate.prefab"},
    {"template": "Demo/Crate", "name": "Crate2", "position": [3, 0, 1], "active": false,
     "components": [{"type": "Hooked"}],
     "overrides": [
       {"path": "Lid", "type": "Sample", "index": 1, "fields": {"count": 9, "target": {"ref": "Marker"}}},
       {"type": "Sample", "fields": {"label": "second", "enabled": false}}
     ]}
  ]
})";

// Fills a SampleChild on the root with a value for each field, then compares them one by one. Its
// references name objects deeper in the same tree, so they can only be resolved once the children
// exist.
TEST_F(TemplateTest, ReadsEveryKindOfField) {
    tree.write("Text/Notes.txt", "remember");
    tree.write("Demo/All.prefab", R"({
      "name": "Root", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [{"type": "SampleChild", "enabled": false, "count": 7, "speed": 0.5, "armed": true,
                      "label": "hello", "mood": "Angry", "offset": [1, 2, 3], "tint": "#FF8000", "extra": 4,
                      "route": [{"at": [0, 0, 5], "wait": 1.5, "marker": {"ref": "Body/Head"}}, {"at": [0, 0, 9]}],
                      "target": {"ref": "Body"}, "peer": {"ref": "Body/Head"}, "anchor": {"ref": "Body/Head"},
                      "notes": "Text/Notes"}],
      "children": [{"name": "Body", "layer": 9, "active": false, "rotation": [0, 0, 0.7071068, 0.7071068],
                    "children": [{"name": "Head", "components": [{"type": "Sample"}]}]}]
    })");
    auto t = load("Demo/All");
    ASSERT_NE(t, nullptr);
    // The message is evaluated only when the check fails, so errors()[0] is never read from an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    const SceneObject& root = t->prototype();
    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(root.layer(), Layers::nameToLayer("Player"));
    EXPECT_EQ(root.transform().localPosition(), Vector3(1, 2, 3));
    // Three numbers are Euler angles in degrees, four are a quaternion in x, y, z, w order. Body's
    // (0, 0, 0.7071068, 0.7071068) is a quarter turn about z, checked as 90 below.
    EXPECT_NEAR(root.transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(root.transform().localScale(), Vector3(2.f));

    // Body is loaded inactive, and the lookup must find it and what lies beneath it all the same.
    SceneObject* body = root.findChild("Body");
    SceneObject* head = root.findChild("Body/Head");
    ASSERT_TRUE(body && head);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(body->layer(), 9);
    EXPECT_NEAR(body->transform().localEulerAngles().z, 90.f, 1e-3f);

    auto* s = root.getComponent<SampleChild>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->count, 7);
    EXPECT_FLOAT_EQ(s->speed, 0.5f);
    EXPECT_TRUE(s->armed);
    EXPECT_EQ(s->label, "hello");
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_EQ(s->offset, Vector3(1, 2, 3));
    EXPECT_EQ(s->tint, Color::fromHex(0xFF8000));
    EXPECT_EQ(s->extra, 4);
    ASSERT_EQ(s->route.size(), 2u);
    EXPECT_EQ(s->route[0].at, Vector3(0, 0, 5));
    EXPECT_FLOAT_EQ(s->route[0].wait, 1.5f);
    EXPECT_EQ(s->route[0].marker.get(), head);
    EXPECT_FALSE(s->route[1].marker);
    EXPECT_EQ(s->target.get(), body);
    // The same path "Body/Head" gives the object for marker, its Sample for peer and its transform
    // for anchor.
    EXPECT_EQ(s->peer.get(), head->getComponent<Sample>());
    EXPECT_EQ(s->anchor.get(), &head->transform());
    ASSERT_NE(s->notes, nullptr);
    EXPECT_EQ(s->notes->text, "remember");
}

// Counts awake calls to tell the prototype from its copies: loading must cause none, while each
// instantiation wakes the two Hooked components, one on the root and one on the child.
TEST_F(TemplateTest, PrototypeIsInertAndEachInstanceIsItsOwnCopy) {
    tree.write("Demo/Hooks.prefab", R"({"name": "H", "components": [{"type": "Hooked"}, {"type": "Sample", "target": {"ref": "Child"}}],
                                        "children": [{"name": "Child", "components": [{"type": "Hooked"}]}]})");
    Hooked::awakes = 0;
    auto t = load("Demo/Hooks");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Hooked::awakes, 0);
    EXPECT_EQ(t->prototype().scene(), nullptr);

    SceneObject* a = t->instantiate();
    EXPECT_EQ(Hooked::awakes, 2);
    // Instantiating below a transform makes the copy a child of that object, and from there it
    // joins the same scene.
    SceneObject* b = t->instantiate(&a->transform());
    EXPECT_EQ(Hooked::awakes, 4);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->scene(), &engine.scene());

    // References inside the template point at the copy they were cloned with.
    EXPECT_EQ(a->getComponent<Sample>()->target.get(), a->findChild("Child"));
    EXPECT_EQ(b->getComponent<Sample>()->target.get(), b->findChild("Child"));
    // The prototype's own reference must stay on its own child, or later copies would start from a
    // wrong target.
    EXPECT_EQ(t->prototype().getComponent<Sample>()->target.get(), t->prototype().findChild("Child"));
    a->getComponent<Sample>()->count = 42;
    EXPECT_EQ(t->prototype().getComponent<Sample>()->count, 1);
}

// Awake is put off, not dropped: the count stays 0 after instantiation and becomes 1 with the
// first activation.
TEST_F(TemplateTest, InactiveTemplateRootInstantiatesInactiveAndWaitsForHooks) {
    tree.write("Demo/Sleeping.prefab", R"({"name": "S", "active": false, "components": [{"type": "Hooked"}]})");
    Hooked::awakes = 0;
    SceneObject* s = load("Demo/Sleeping")->instantiate();
    EXPECT_FALSE(s->activeSelf());
    EXPECT_EQ(Hooked::awakes, 0);
    s->setActive(true);
    EXPECT_EQ(Hooked::awakes, 1);
}

// Loads a level that includes the crate twice, once plain and once with its own keys and
// overrides. The checks then go from the plain instance to the changed one, to the shared crate
// and finally to a live copy of the level.
TEST_F(TemplateTest, NestedInstancesTakeTheirKeysAndOverrides) {
    // The level names the crate both with and without ".prefab", and both spellings must lead to
    // this file.
    tree.write("Demo/Crate.prefab", kCrate);
    tree.write("Demo/Level.prefab", kLevel);
    auto level = load("Demo/Level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];

    const SceneObject& root = level->prototype();
    ASSERT_EQ(root.children().size(), 3u);
    SceneObject* marker = root.findChild("Marker");
    // This instance gives no name of its own, so it keeps "Crate" from the crate's root; the other
    // is found under its new name.
    SceneObject* plain = root.findChild("Crate");
    SceneObject* moved = root.findChild("Crate2");
    ASSERT_TRUE(marker && plain && moved);

    // The untouched instance is the crate as authored, its internal refs on its own copy.
    auto lidSamples = plain->findChild("Lid")->getComponents<Sample>();
    ASSERT_EQ(lidSamples.size(), 2u);
    // An empty ref means the root of the template it was written in, here the crate instance,
    // although that now sits below Level.
    EXPECT_EQ(lidSamples[0]->target.get(), plain);
    // The Sample on the lid names its target as "Lid", so paths start at the crate's root and not
    // at the object that carries the reference.
    EXPECT_EQ(lidSamples[1]->target.get(), plain->findChild("Lid"));
    EXPECT_EQ(lidSamples[1]->count, 5);

    EXPECT_EQ(moved->transform().localPosition(), Vector3(3, 0, 1));
    EXPECT_FALSE(moved->activeSelf());
    // Components listed beside "template" are added to those copied from the crate; the crate's
    // own Sample is still there further down.
    EXPECT_NE(moved->getComponent<Hooked>(), nullptr);
    auto movedLid = moved->findChild("Lid")->getComponents<Sample>();
    ASSERT_EQ(movedLid.size(), 2u);
    EXPECT_EQ(movedLid[0]->target.get(), moved);       // not overridden
    // Index 1 picks the second Sample on the lid, whose count goes from 5 to 9.
    EXPECT_EQ(movedLid[1]->count, 9);                  // overridden
    EXPECT_EQ(movedLid[1]->target.get(), marker);      // ref relative to the level's root
    // This override has neither path nor index, so it applies to the first Sample on the
    // instance's root.
    EXPECT_EQ(moved->getComponent<Sample>()->label, "second");
    EXPECT_FALSE(moved->getComponent<Sample>()->enabled());

    // Overrides change the instance, never the shared crate.
    auto crate = load("Demo/Crate");
    EXPECT_EQ(crate->prototype().findChild("Lid")->getComponents<Sample>()[1]->count, 5);
    EXPECT_EQ(crate->prototype().getComponent<Sample>()->label, "crate");

    // Instantiating the level re-points every reference at the new copy.
    SceneObject* live = level->instantiate();
    SceneObject* liveMoved = live->findChild("Crate2");
    // Marker lies outside the crate, so copying each crate by itself would leave this target
    // behind; references have to be mapped across the whole level.
    EXPECT_EQ(liveMoved->findChild("Lid")->getComponents<Sample>()[1]->target.get(), live->findChild("Marker"));
    EXPECT_EQ(live->findChild("Crate")->findChild("Lid")->getComponents<Sample>()[0]->target.get(),
              live->findChild("Crate"));
}

// Writes a tree to JSON, reads it back and writes it again. Equal JSON alone could hide a value
// lost in the first writing, so the values and reference targets of the second tree are checked as
// well.
TEST_F(TemplateTest, ToJsonRoundTripsTreesWithNestedInstancesAndOverrides) {
    tree.write("Demo/Crate.prefab", kCrate);
    tree.write("Demo/Level.prefab", kLevel);
    tree.write("Text/Notes.txt", "n");
    auto level = load("Demo/Level");
    ASSERT_NE(level, nullptr);
    // Add a component with every kind of field set, so all codecs write and read back.
    SceneObject* marker = level->prototype().findChild("Marker");
    auto* s = marker->addComponent<SampleChild>();
    s->count = -3;
    s->speed = 0.25f;
    s->armed = true;
    s->label = "名前";
    s->mood = Mood::Sleepy;
    s->offset = {1.5f, -2, 0};
    s->tint = {0.5f, 0.25f, 1, 0.75f};
    // The targets lie in other branches than Marker, two of them inside crate instances, so the
    // written paths must be valid from the level's root.
    s->route = {{{1, 2, 3}, 0.5f, Handle<SceneObject>(level->prototype().findChild("Crate2/Lid"))}};
    s->target = level->prototype().findChild("Crate");
    s->peer = level->prototype().findChild("Crate2")->getComponent<Sample>();
    s->anchor = &level->prototype().findChild("Crate/Lid")->transform();
    s->notes = AssetDatabase::instance().load<TextAsset>("Text/Notes");
    marker->transform().setLocalRotation(math::fromEuler({10, 20, 30}));
    marker->transform().setLocalScale({1, 2, 3});

    const auto first = Template::toJson(level->prototype());
    // Parsed straight from the text, without a file.
    auto again = Template::fromJson(first.dump(), "roundtrip");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    EXPECT_EQ(Template::toJson(again->prototype()), first) << first.dump(2);

    // The re-read tree holds the same values and its references point into itself.
    const SceneObject& root = again->prototype();
    auto* r = root.findChild("Marker")->getComponent<SampleChild>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->label, "名前");
    EXPECT_EQ(r->mood, Mood::Sleepy);
    // The components 0.5, 0.25, 1 and 0.75 must come back exactly, alpha included.
    EXPECT_EQ(r->tint, s->tint);
    EXPECT_EQ(r->route[0].marker.get(), root.findChild("Crate2/Lid"));
    EXPECT_EQ(r->target.get(), root.findChild("Crate"));
    EXPECT_EQ(r->peer.get(), root.findChild("Crate2")->getComponent<Sample>());
    EXPECT_EQ(r->anchor.get(), &root.findChild("Crate/Lid")->transform());
    // Pointer equality holds because the asset is written as its path and found in the cache again
    // when read.
    EXPECT_EQ(r->notes, s->notes);
    EXPECT_EQ(root.findChild("Marker")->layer(), Layers::nameToLayer("Ground"));
    EXPECT_FALSE(root.findChild("Crate2")->activeSelf());
    // Both values came from the level's override, so they must survive being written out from the
    // finished tree.
    EXPECT_EQ(root.findChild("Crate2/Lid")->getComponents<Sample>()[1]->count, 9);
    EXPECT_EQ(root.findChild("Crate2/Lid")->getComponents<Sample>()[1]->target.get(), root.findChild("Marker"));
    const Quaternion q = root.findChild("Marker")->transform().localRotation();
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product.
    EXPECT_NEAR(std::abs(glm::dot(q, math::fromEuler({10, 20, 30}))), 1.f, 1e-6f);
}

// One broken template: the files to write, the path to load and what should come of it.
struct BadCase {
    const char* name;
    // Pairs of path within the tree and file content. It stays empty for the case where the file
    // is missing.
    std::vector<std::pair<const char*, const char*>> files;
    const char* load;
    bool loads;                         // the rest of the template still loads
    std::vector<const char*> mentions;  // the one error names the file and the place
    // Differs from the default 1 only in "unknown component", where a good Sample with count 3
    // follows the bad entry and must still be read.
    int sampleCount = 1;                // Sample::count after loading, when there is one
};

// Runs each broken input through the same steps. Text that is missing or cannot be parsed into an
// object gives no template, whereas a bad value, reference or nested template costs only its own
// part.
TEST_F(TemplateTest, BadTemplatesLogOneClearErrorAndNeverCrash) {
    std::string deep = R"({"name": "0")";
    // Each turn opens a child inside the previous one, and the next loop closes all 200 again. The
    // text is valid JSON, so only the nesting limit can object to it.
    for (int i = 0; i < 200; ++i) deep += R"(, "children": [{"name": "n")";
    for (int i = 0; i < 200; ++i) deep += "}]";
    deep += "}";

    // The last entry points into deep through c_str(), so that string must stay unchanged and
    // alive while the table is used.
    const BadCase cases[] = {
        {"syntax error", {{"Bad/Syntax.prefab", "{\n  \"name\": \"A\",\n  \"children\": [{\"name\": }]\n}"}},
         "Bad/Syntax", false, {"\"Bad/Syntax.prefab\"", "line 3", "byte"}},
        {"not an object", {{"Bad/Array.prefab", "[1, 2]"}}, "Bad/Array", false, {"\"Bad/Array.prefab\" at /:", "expected an object"}},
        {"bad utf-8", {{"Bad/Utf.prefab", "{\"name\": \"\xff\xfe\"}"}}, "Bad/Utf", false, {"\"Bad/Utf.prefab\"", "UTF-8"}},
        {"empty file", {{"Bad/Empty.prefab", ""}}, "Bad/Empty", false, {"\"Bad/Empty.prefab\""}},
        {"missing file", {}, "Bad/Nowhere", false, {"\"Bad/Nowhere\""}},
        {"wrong field type", {{"Bad/Type.prefab", R"({"components": [{"type": "Sample", "count": "many"}]})"}},
         "Bad/Type", true, {"\"Bad/Type.prefab\" at /components/0/count", "expected a number, got string"}},
        {"half-bad vector", {{"Bad/Vec.prefab", R"({"components": [{"type": "Sample", "offset": [1, "x", 3]}]})"}},
         "Bad/Vec", true, {"at /components/0/offset"}},
        {"bad record element", {{"Bad/Rec.prefab", R"({"components": [{"type": "Sample", "route": [{"at": [0,0,1]}, {"wait": true, "speed": 1}]}]})"}},
         "Bad/Rec", true, {"at /components/0/route", "unknown field \"speed\""}},
        {"int out of range", {{"Bad/Big.prefab", R"({"components": [{"type": "Sample", "count": 1e30}]})"}},
         "Bad/Big", true, {"at /components/0/count", "out of range"}},
        {"float out of range", {{"Bad/Huge.prefab", R"({"components": [{"type": "Sample", "offset": [1, 1e300, 3]}]})"}},
         "Bad/Huge", true, {"at /components/0/offset", "out of range"}},
        {"bad position", {{"Bad/Pos.prefab", R"({"position": [1, 2]})"}}, "Bad/Pos", true, {"at /position"}},
        {"bad layer", {{"Bad/Layer.prefab", R"({"children": [{"layer": "Nope"}]})"}}, "Bad/Layer", true, {"at /children/0/layer", "\"Nope\""}},
        {"unknown component", {{"Bad/Comp.prefab", R"({"components": [{"type": "Nope"}, {"type": "Sample", "count": 3}]})"}},
         "Bad/Comp", true, {"\"Bad/Comp.prefab\" at /components/0/type", "unknown component type \"Nope\""}, 3},
        {"abstract component", {{"Bad/Abs.prefab", R"({"components": [{"type": "Component"}]})"}},
         "Bad/Abs", true, {"at /components/0/type", "abstract"}},
        {"component without type", {{"Bad/NoType.prefab", R"({"components": [{"count": 3}]})"}},
         "Bad/NoType", true, {"at /components/0"}},
        {"unknown field", {{"Bad/Field.prefab", R"({"components": [{"type": "Sample", "cuont": 3}]})"}},
         "Bad/Field", true, {"at /components/0/cuont", "unknown field \"cuont\" of Sample"}},
        {"unknown key", {{"Bad/Key.prefab", R"({"positon": [1, 2, 3]})"}}, "Bad/Key", true, {"at /positon"}},
        {"missing ref", {{"Bad/Ref.prefab", R"({"components": [{"type": "Sample", "target": {"ref": "Nowhere"}}]})"}},
         "Bad/Ref", true, {"at /components/0/target", "no object \"Nowhere\""}},
        {"missing asset", {{"Bad/Asset.prefab", R"({"components": [{"type": "Sample", "notes": "Text/Gone"}]})"}},
         "Bad/Asset", true, {"at /components/0/notes", "\"Text/Gone\" not found"}},
        {"missing nested", {{"Bad/Outer.prefab", R"({"children": [{"template": "Bad/Gone"}, {"name": "kept"}]})"}},
         "Bad/Outer", true, {"\"Bad/Outer.prefab\" at /children/0/template", "\"Bad/Gone\" not found"}},
        {"unsafe nested", {{"Bad/Unsafe.prefab", R"({"children": [{"template": "../Bad/Outer"}, {"name": "kept"}]})"}},
         "Bad/Unsafe", true, {"at /children/0/template", "unsafe template path"}},
        {"cycle", {{"Bad/A.prefab", R"({"name": "A", "children": [{"template": "Bad/B"}, {"name": "kept"}]})"},
                   {"Bad/B.prefab", R"({"name": "B", "children": [{"template": "Bad/A"}]})"}},
         "Bad/A", true, {"\"Bad/B.prefab\" at /children/0/template", "Bad/A -> Bad/B -> Bad/A"}},
        {"self include", {{"Bad/Self.prefab", R"({"children": [{"template": "Bad/Self"}, {"name": "kept"}]})"}},
         "Bad/Self", true, {"at /children/0/template", "Bad/Self -> Bad/Self"}},
        {"override path", {{"Bad/Crate.prefab", R"({"children": [{"name": "Lid", "components": [{"type": "Sample"}]}]})"},
                           {"Bad/Over.prefab", R"({"children": [{"template": "Bad/Crate", "overrides": [{"path": "Nope", "type": "Sample", "fields": {}}]}, {"name": "kept"}]})"}},
         "Bad/Over", true, {"at /children/0/overrides/0/path", "no object \"Nope\""}},
        {"override index", {{"Bad/Crate.prefab", R"({"children": [{"name": "Lid", "components": [{"type": "Sample"}]}]})"},
                            {"Bad/Idx.prefab", R"({"children": [{"template": "Bad/Crate", "overrides": [{"path": "Lid", "type": "Sample", "index": 1, "fields": {}}]}, {"name": "kept"}]})"}},
         "Bad/Idx", true, {"at /children/0/overrides/0", "no Sample number 1 on \"Lid\""}},
        {"override without fields", {{"Bad/Crate.prefab", R"({"children": [{"name": "Lid", "components": [{"type": "Sample"}]}]})"},
                                     {"Bad/NoFields.prefab", R"({"children": [{"template": "Bad/Crate", "overrides": [{"path": "Lid", "type": "Sample"}]}, {"name": "kept"}]})"}},
         "Bad/NoFields", true, {"at /children/0/overrides/0/fields", "expected an object of fields"}},
        {"too deep", {{"Bad/Deep.prefab", deep.c_str()}}, "Bad/Deep", true, {"\"Bad/Deep.prefab\" at /children/0", "deeper than"}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases share file names, such as Bad/Crate.prefab; without this, a nested template
        // could come from an earlier case instead of the files just written.
        AssetDatabase::instance().clearCache();
        for (auto& [file, text] : c.files) tree.write(file, text);
        // After this point only the load can add errors, so the count below is that of a single
        // load.
        log.clear();
        auto t = load(c.load);
        EXPECT_EQ(t != nullptr, c.loads);
        const auto errors = log.errors();
        // Stops the whole test when the count is off, because the lines below read errors[0].
        // Exactly one is wanted even where a faulty part makes follow-up errors possible, as in a
        // cycle.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0] + " / " + errors.back());
        for (const char* m : c.mentions) EXPECT_NE(errors[0].find(m), std::string::npos) << errors[0] << "\n  lacks: " << m;
        // Also protects the use of files.back() further down: the case without files is expected
        // to give no template and ends here.
        if (!t) continue;
        // What was good still loaded; a bad value left the default.
        const SceneObject& root = t->prototype();
        if (auto* s = root.getComponent<Sample>()) {
            EXPECT_EQ(s->count, c.sampleCount);
            // A vector is taken whole or not at all: [1, "x", 3] must leave zero, not a leading 1.
            EXPECT_EQ(s->offset, Vector3(0.f));
        }
        // An object named "kept" stands beside a failing nested template or override and shows
        // that reading went on after the error.
        if (std::string_view(c.files.back().second).find("\"kept\"") != std::string_view::npos) {
            EXPECT_NE(root.findChild("kept"), nullptr);
        }
    }
}

} // namespace

// The committed figures: each controller offers what the game sets, every state can be
// reached, clips animate real parts but never the model root, and the animation events come
// in order at their times on a real Animator.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/RagdollCtrl.h"
#include "game/role/SkinConfigDataCollection.h"
#include "game/role/ZRoleCtrl.h"

namespace {

// Records the events a figure sends, with the time they came.
class RoleArtProbe : public vr::Component {
    VR_COMPONENT(RoleArtProbe, vr::Component)
public:
    struct Heard {
        std::string name;
        double time;
    };
    // Events are matched to handlers by these names, so a new event needs an entry here as well as
    // a handler, or it will not show up in heard.
    static void Describe(vr::TypeBuilder<RoleArtProbe>& t) {
        t.method("OnCough", &RoleArtProbe::OnCough);
        t.method("OnHit", &RoleArtProbe::OnHit);
        t.method("OnGrab", &RoleArtProbe::OnGrab);
        t.method("OnRelease", &RoleArtProbe::OnRelease);
        t.method("OnThrow", &RoleArtProbe::OnThrow);
        t.method("OnWeightLift", &RoleArtProbe::OnWeightLift);
        t.method("OnWeightRelease", &RoleArtProbe::OnWeightRelease);
        t.method("OnFallDown", &RoleArtProbe::OnFallDown);
    }
    void OnCough() { hear("OnCough"); }
    void OnHit() { hear("OnHit"); }
    void OnGrab() { hear("OnGrab"); }
    void OnRelease() { hear("OnRelease"); }
    void OnThrow() { hear("OnThrow"); }
    void OnWeightLift() { hear("OnWeightLift"); }
    void OnWeightRelease() { hear("OnWeightRelease"); }
    void OnFallDown() { hear("OnFallDown"); }
    std::vector<Heard> heard;

private:
    // Stamped with engine time, so a test can subtract a start read from the same clock.
    void hear(const char* name) { heard.push_back({name, vr::Time::time()}); }
};

} // namespace

// The macro is used at global scope, so the unnamed namespace closes before it and opens again
// after.
VR_REGISTER_COMPONENT(RoleArtProbe);

namespace {

using vr::AnimatorParameterType;
using P = AnimatorParameterType;

const char* const kPlayers[] = {"Roles/01/Models/Sick", "Roles/01/Models/Subhealthy", "Roles/01/Models/Healthy",
                                "Roles/01/Models/Invincible"};
const char* const kFamily[] = {"Roles/02/Models/Enemy", "Roles/03/Models/Boss"};
constexpr float kFrame = 1.f / 60.f;

// Also called while the parameterised suite is being set up, before any test body has made an
// engine, so it only builds strings and loads nothing.
std::vector<std::string> allModels() {
    std::vector<std::string> out(std::begin(kPlayers), std::end(kPlayers));
    out.insert(out.end(), std::begin(kFamily), std::end(kFamily));
    return out;
}

// A prefix test: rfind with position 0 can match only at the start, so "Roles/02/Models/Enemy"
// gives npos and counts as family.
bool isPlayer(const std::string& path) { return path.rfind("Roles/01/", 0) == 0; }

// Pointers into the scene, owning nothing. Animator and probe go with root, so none of the three
// may be used after root->destroyNow().
struct Figure {
    vr::SceneObject* root = nullptr;
    vr::Animator* animator = nullptr;
    RoleArtProbe* probe = nullptr;
};

// Needs a live engine. A template that does not load gives three null pointers, and a root without
// an animator leaves just that one null, so a test can assert on the part it needs. The probe goes
// on the root beside the animator before the first frame, so that no event is missed.
Figure spawn(const std::string& path) {
    Figure f;
    auto t = vr::AssetDatabase::instance().load<vr::Template>(path);
    if (!t) return f;
    f.root = t->instantiate();
    f.animator = f.root ? f.root->getComponent<vr::Animator>() : nullptr;
    if (f.root) f.probe = f.root->addComponent<RoleArtProbe>();
    return f;
}

class RoleArt : public ::testing::TestWithParam<std::string> {
protected:
    vr::Engine engine;
    // Declared after engine, so errors logged while the engine starts are not held against the
    // figure.
    int errorsBefore = vr::Log::errorCount();
    void TearDown() override { EXPECT_EQ(vr::Log::errorCount(), errorsBefore); }
};

TEST_P(RoleArt, OffersEveryParameterTheGameSets) {
    const Figure f = spawn(GetParam());
    ASSERT_TRUE(f.animator && f.animator->controller()) << GetParam();
    std::vector<std::pair<const char*, P>> want{{"State", P::Int}};
    if (isPlayer(GetParam())) {
        for (const char* name : {"RunSpeed", "Health", "FailActionType", "TestingType"}) want.push_back({name, P::Float});
        for (const char* name : {"Sick", "Fall"}) want.push_back({name, P::Bool});
        for (const char* name : {"LightAttack", "Attack", "Hurt", "Happy", "Jump", "Leisure", "Hit", "Grab", "Throw",
                                 "StepCross", "FailAction", "GoUpstairs", "Testing"})
            want.push_back({name, P::Trigger});
    } else {
        want.push_back({"Attack", P::Trigger});
        want.push_back({"Hurt", P::Trigger});
    }
    const auto& c = *f.animator->controller();
    for (auto [name, type] : want) {
        const int i = c.findParameter(name);
        // Stops here when the name is missing, because the negative index must not reach
        // c.parameters below.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c.parameters[i].type, type) << name;
    }
    // Every parameter steers something: a condition or a state's speed.
    std::set<int> used;
    for (const auto& layer : c.layers) {
        // Conditions hold parameter indices, so used collects indices, and the last loop can name
        // whichever one is absent.
        auto note = [&](const vr::AnimatorTransition& t) {
            for (const auto& cond : t.conditions) used.insert(cond.parameter);
        };
        for (const auto& t : layer.anyState) note(t);
        for (const auto& s : layer.states) {
            for (const auto& t : s.transitions) note(t);
            if (s.speedParameter >= 0) used.insert(s.speedParameter);
        }
    }
    for (int i = 0; i < int(c.parameters.size()); ++i) EXPECT_TRUE(used.count(i)) << c.parameters[i].name << " unused";
}

// Walks the transitions as a graph, each layer by itself, since destinations are indices into that
// layer's own states. Conditions are ignored: the test shows that a path exists, not that the
// game's values open it. EveryActionPlaysItsStateOnEveryFigure drives those.
TEST_P(RoleArt, ReachesEveryStateFromItsDefault) {
    const Figure f = spawn(GetParam());
    ASSERT_TRUE(f.animator && f.animator->controller());
    for (const auto& layer : f.animator->controller()->layers) {
        // Entry points: the default, any-state transitions, and the states the game plays by name.
        std::set<int> seen{layer.defaultState};
        for (const auto& t : layer.anyState) seen.insert(t.destination);
        for (const char* name : {"HeavyAttack", "Skill01"})
            if (const int s = layer.findState(vr::animatorHash(name)); s >= 0) seen.insert(s);
        std::vector<int> open(seen.begin(), seen.end());
        // insert(...).second is true only for a state not seen before, so each state is expanded
        // once and loops such as Idle to Run and back come to an end.
        while (!open.empty()) {
            const int s = open.back();
            open.pop_back();
            for (const auto& t : layer.states[s].transitions)
                if (seen.insert(t.destination).second) open.push_back(t.destination);
        }
        for (int s = 0; s < int(layer.states.size()); ++s)
            EXPECT_TRUE(seen.count(s)) << layer.name << "/" << layer.states[s].name << " cannot be reached";
    }
}

// The runner steers by turning the model root, so no clip may write it; every curve must
// find its part, or a pose silently loses a limb.
TEST_P(RoleArt, ClipsAnimateRealPartsButNeverTheRoot) {
    const Figure f = spawn(GetParam());
    ASSERT_TRUE(f.animator && f.animator->controller());
    for (const auto& layer : f.animator->controller()->layers)
        for (const auto& s : layer.states) {
            if (!s.clip) continue;
            for (const auto& curve : s.clip->curves) {
                EXPECT_FALSE(curve.path.empty()) << s.name << " animates the model root";
                EXPECT_TRUE(f.root->findChild(curve.path)) << s.name << ": no part " << curve.path;
            }
        }
}

// Test names take the part after the last slash, as in "Enemy" from "Roles/02/Models/Enemy",
// because GoogleTest allows no slash in them. Two models with the same last part would clash.
INSTANTIATE_TEST_SUITE_P(Models, RoleArt, ::testing::ValuesIn(allModels()),
                         [](const auto& info) { return info.param.substr(info.param.rfind('/') + 1); });

// What the game does to a figure, and the state that must then play.
struct Drive {
    const char* name;
    std::function<void(vr::Animator&)> apply;
    const char* expect;
    // Layer 0 unless a row says otherwise, as "unwell" does with its 1.
    int layer = 0;
};

// Rounds to the nearest whole frame: 0.5 s gives 30 and 3 s gives 180. Without the added 0.5, a
// quotient that falls just under 30 would be cut to 29.
void runFor(vr::Engine& engine, float seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) engine.frame();
}

// Gives the figure up to 60 frames, one second, and looks after each one, so a short state is not
// missed. A state still being blended in counts as reached. It returns at the first sighting and
// leaves the engine at that frame.
bool reaches(vr::Engine& engine, vr::Animator& a, const char* state, int layer) {
    for (int i = 0; i < 60; ++i) {
        engine.frame();
        if (a.currentStateName(layer) == state || a.nextStateName(layer) == state) return true;
    }
    return false;
}

// The value is captured by copy, as the function lives on in a static table after this call has
// returned.
std::function<void(vr::Animator&)> setState(int v) {
    return [v](vr::Animator& a) { a.setInteger("State", v); };
}
// The pointers are copied, not the text, so pass literals or other strings that outlive the table.
// With a float name the value is set before the trigger, so the transition that the trigger opens
// finds it: 0.5 in FailActionType leads to FailJump, 0 to FailTrip.
std::function<void(vr::Animator&)> fire(const char* trigger, const char* floatName = nullptr, float value = 0) {
    return [=](vr::Animator& a) {
        if (floatName) a.setFloat(floatName, value);
        a.setTrigger(trigger);
    };
}

const std::vector<Drive>& playerDrives() {
    // Built once on first use and shared by reference. Two numbers may lead to one state: 5 and 14
    // both end in Die, 6 and 16 both in Win. TestingType runs 0, 0.1, 0.2 for the passes, and the
    // matching fails lie 0.5 higher.
    static const std::vector<Drive> drives{
        {"run", setState(2), "Run"},
        {"fever", setState(9), "FeverRun"},
        {"die", setState(5), "Die"},
        {"die by action", setState(14), "Die"},
        {"win", setState(6), "Win"},
        {"win by action", setState(16), "Win"},
        {"win prepare", setState(8), "WinPrepare"},
        {"defend", setState(18), "Defense"},
        {"knocked", setState(19), "HitBySkill01"},
        {"sad", setState(27), "Sad"},
        {"wound", setState(28), "Wound"},
        {"light attack", fire("LightAttack"), "LightAttack"},
        {"attack", fire("Attack"), "Attack"},
        {"hurt", fire("Hurt"), "Hurt"},
        {"happy", fire("Happy"), "Happy"},
        {"jump", fire("Jump"), "Jump"},
        {"leisure", fire("Leisure"), "Leisure"},
        {"hammer hit", fire("Hit"), "Hit"},
        {"grab", fire("Grab"), "Grab"},
        {"step cross", fire("StepCross"), "StepCross"},
        {"upstairs", fire("GoUpstairs"), "GoUpstairs"},
        {"trip", fire("FailAction", "FailActionType", 0.f), "FailTrip"},
        {"failed jump", fire("FailAction", "FailActionType", 0.5f), "FailJump"},
        {"lift pass", fire("Testing", "TestingType", 0.f), "TestLiftPass"},
        {"blow pass", fire("Testing", "TestingType", 0.1f), "TestBlowPass"},
        {"treadmill pass", fire("Testing", "TestingType", 0.2f), "TestRunPass"},
        {"lift fail", fire("Testing", "TestingType", 0.5f), "TestLiftFail"},
        {"blow fail", fire("Testing", "TestingType", 0.6f), "TestBlowFail"},
        {"treadmill fail", fire("Testing", "TestingType", 0.7f), "TestRunFail"},
        {"throw after win prepare",
         [](vr::Animator& a) {
             // Both are set at once with no frame between, and Throw must still show within the 60
             // frames that reaches allows.
             a.setInteger("State", 8);
             a.setTrigger("Throw");
         },
         "Throw"},
        {"fall", [](vr::Animator& a) { a.setBool("Fall", true); }, "Fall"},
        {"heavy attack by name", [](vr::Animator& a) { a.play("HeavyAttack", 0, 0); }, "HeavyAttack"},
        {"flex by name", [](vr::Animator& a) { a.play("Skill01", 0, 0); }, "Skill01"},
        {"unwell", [](vr::Animator& a) { a.setBool("Sick", true); }, "Unwell", 1},
    };
    return drives;
}

const std::vector<Drive>& familyDrives() {
    // Here 20 and 21 steer the walk, numbers that the player table does not drive.
    static const std::vector<Drive> drives{
        {"walk right", setState(20), "WalkRight"}, {"walk left", setState(21), "WalkLeft"},
        {"die", setState(5), "Die"},               {"die by action", setState(14), "Die"},
        {"attack", fire("Attack"), "Attack"},      {"hurt", fire("Hurt"), "Hurt"},
    };
    return drives;
}

TEST(RoleArtPlay, EveryActionPlaysItsStateOnEveryFigure) {
    vr::Engine engine;
    const int errorsBefore = vr::Log::errorCount();
    for (const auto& path : allModels())
        for (const Drive& d : isPlayer(path) ? playerDrives() : familyDrives()) {
            // A new figure for each drive, so no state, trigger or bool is carried over from the
            // row before.
            Figure f = spawn(path);
            ASSERT_TRUE(f.animator) << path;
            // One frame first, so the default state is running when the drive comes.
            engine.frame();
            d.apply(*f.animator);
            EXPECT_TRUE(reaches(engine, *f.animator, d.expect, d.layer)) << path << ": " << d.name;
            f.root->destroyNow();
        }
    EXPECT_EQ(vr::Log::errorCount(), errorsBefore);
}

// One-shots hand back to what "State" asks for, and holding states leave when it changes.
TEST(RoleArtPlay, OneShotsReturnByExitTimeToTheStateAsked) {
    vr::Engine engine;
    struct Case {
        // The number set as "State" and the state in after belong together as in playerDrives,
        // with 1 added for Idle.
        int state;
        const char* trigger;
        const char* oneShot;
        const char* after;
    } cases[] = {{1, "Hurt", "Hurt", "Idle"}, {2, "LightAttack", "LightAttack", "Run"},
                 {9, "Jump", "Jump", "FeverRun"}, {6, "Happy", "Happy", "Win"}};
    for (const auto& c : cases) {
        Figure f = spawn("Roles/01/Models/Healthy");
        f.animator->setInteger("State", c.state);
        // Thirty frames let the number take hold before the one-shot interrupts it; fired at once,
        // the trigger would start from the default state.
        runFor(engine, 0.5f);
        f.animator->setTrigger(c.trigger);
        ASSERT_TRUE(reaches(engine, *f.animator, c.oneShot, 0)) << c.trigger;
        EXPECT_TRUE(reaches(engine, *f.animator, c.after, 0)) << c.trigger << " then " << c.after;
        f.root->destroyNow();
    }
}

// The game's events: names in order, and where the station or the hammer waits on a time,
// that time.
struct EventCase {
    const char* what;
    std::function<void(vr::Animator&)> apply;
    // The complete list in order; one extra or repeated event fails the case.
    std::vector<std::string> events;
    // Seconds from apply to the first event; a negative value means not checked. With 0.5 and
    // frames of 1/60 s, about 0.467 to 0.533 passes.
    float firstAt = -1; // within two frames
    // An upper limit only, for an event that may come early but not late.
    float firstBy = -1;
};

const std::vector<EventCase>& eventCases() {
    static const std::vector<EventCase> cases{
        {"hammer strike", fire("Hit"), {"OnHit"}, 0.5f},
        {"grab", fire("Grab"), {"OnGrab", "OnRelease"}},
        {"throw",
         [](vr::Animator& a) {
             a.setInteger("State", 8);
             a.setTrigger("Throw");
         },
         {"OnThrow"}},
        {"lift pass", fire("Testing", "TestingType", 0.f), {"OnWeightLift", "OnWeightRelease"}},
        {"lift fail", fire("Testing", "TestingType", 0.5f), {"OnWeightLift", "OnWeightRelease"}},
        {"treadmill fail", fire("Testing", "TestingType", 0.7f), {"OnFallDown"}, -1, 0.5f},
    };
    return cases;
}

TEST(RoleArtEvents, ComeInOrderAtTheirTimes) {
    vr::Engine engine;
    for (const char* path : kPlayers)
        for (const EventCase& c : eventCases()) {
            Figure f = spawn(path);
            engine.frame();
            // Read after the settling frame and right before apply, so blending into the state
            // counts as part of the measured time.
            const double start = vr::Time::time();
            c.apply(*f.animator);
            // Sick must send no cough in these three seconds either, since the lists are compared
            // whole.
            runFor(engine, 3.f);
            std::vector<std::string> names;
            for (const auto& h : f.probe->heard) names.push_back(h.name);
            EXPECT_EQ(names, c.events) << path << ": " << c.what;
            if (!f.probe->heard.empty()) {
                const double first = f.probe->heard[0].time - start;
                if (c.firstAt >= 0) {
                    EXPECT_NEAR(first, c.firstAt, 2 * kFrame) << path << ": " << c.what;
                }
                if (c.firstBy >= 0) {
                    EXPECT_LE(first, c.firstBy) << path << ": " << c.what;
                }
            }
            f.root->destroyNow();
        }
}

TEST(RoleArtEvents, OnlyTheSickFigureCoughsAsItRuns) {
    vr::Engine engine;
    for (const char* path : kPlayers) {
        Figure f = spawn(path);
        f.animator->setInteger("State", 2);
        // Two seconds in Run give Sick time for at least two coughs, and give a stray one from the
        // others a chance to show.
        runFor(engine, 2.f);
        const bool sick = std::string(path).ends_with("Sick");
        int coughs = 0;
        for (const auto& h : f.probe->heard) coughs += h.name == "OnCough";
        if (sick) {
            EXPECT_GE(coughs, 2) << "one cough per shuffle";
        } else {
            EXPECT_EQ(coughs, 0) << path;
        }
        f.root->destroyNow();
    }
}

// All four statuses are built from the same few shared primitives, so every figure on screen
// joins the same instanced draws; each carries its three prop anchors where the game puts props.
TEST(RoleArtBuild, PlayersShareAFewPrimitivesAndCarryTheirAnchors) {
    vr::Engine engine;
    // Meshes are told apart by address, so equal shapes loaded twice would count as two. The set
    // is kept over all four figures, and the limit of 5 at the end holds for them together.
    std::set<const vr::Mesh*> meshes;
    for (const char* path : kPlayers) {
        const Figure f = spawn(path);
        ASSERT_TRUE(f.root) << path;
        for (auto* r : f.root->getComponentsInChildren<vr::MeshRenderer>(true)) meshes.insert(r->mesh().get());
        // Each anchor with the name of its parent; nullptr means it hangs from the model root
        // itself.
        const char* anchors[][2] = {{"HammerPos", "HandR"}, {"VitalCapacityPos", "Head"}, {"WeightliftPos", nullptr}};
        for (auto [anchor, parent] : anchors) {
            vr::SceneObject* found = nullptr;
            f.root->visit(true, [&](const vr::SceneObject& o) {
                if (o.name() == anchor) found = const_cast<vr::SceneObject*>(&o);
                return !found;
            });
            ASSERT_TRUE(found) << path << " lacks " << anchor;
            vr::Transform* up = found->transform().parent();
            // An anchor with no parent at all compares as an empty name and so fails.
            EXPECT_EQ(up ? up->gameObject()->name() : "", parent ? parent : f.root->name()) << path << ": " << anchor;
        }
        // The bar stays centred on the figure once it hangs from the hands.
        EXPECT_FLOAT_EQ(f.root->findChild("WeightliftPos")->transform().localPosition().x, 0.f) << path;
        f.root->destroyNow();
    }
    EXPECT_LE(meshes.size(), 5u);
}

// The enemy family: the body has the two weight shapes, and the limbs are ragdoll bones,
// kinematic triggers while animated, falling free once the ragdoll shows.
TEST(RoleArtBuild, EnemiesHaveWeightShapesAndRagdollBones) {
    vr::Engine engine;
    for (const char* path : kFamily) {
        const Figure f = spawn(path);
        ASSERT_TRUE(f.root) << path;
        auto* body = f.root->findChild("Body/rigidsParent/Belly/BodyMesh");
        ASSERT_TRUE(body) << path;
        auto* skinned = body->getComponent<vr::SkinnedMeshRenderer>();
        ASSERT_TRUE(skinned) << path;
        EXPECT_EQ(skinned->blendShapeCount(), 2) << path;
        auto* ragdoll = f.root->getComponent<RagdollCtrl>();
        ASSERT_TRUE(ragdoll) << path;
        EXPECT_EQ(ragdoll->rigids().size(), 4u) << path << ": two arms and two legs";
        // Counts a bone only when it is neither kinematic nor a trigger, so 4 after ShowRagdoll
        // means both flags are off on each bone.
        auto solidBones = [&] {
            int n = 0;
            for (const auto& h : ragdoll->rigids())
                n += !h->isKinematic() && !h->gameObject()->getComponentDerived<vr::Collider>()->isTrigger();
            return n;
        };
        ragdoll->ShowNormal();
        EXPECT_EQ(solidBones(), 0) << path;
        for (const auto& h : ragdoll->rigids()) EXPECT_NE(h->gameObject()->layer(), 8) << "bones never meet the player";
        ragdoll->ShowRagdoll();
        EXPECT_EQ(solidBones(), 4) << path;
        f.root->destroyNow();
    }
}

// Every path the skin table names loads: model, controller, and the kit's material and texture.
TEST(RoleArtSkins, EveryPathInTheSkinTableLoads) {
    vr::Engine engine;
    const auto collection = SkinConfigDataCollection::Read();
    // An empty table would let the loop below pass without checking a thing.
    ASSERT_FALSE(collection.dataList.empty());
    auto& db = vr::AssetDatabase::instance();
    for (const auto& skin : collection.dataList) {
        EXPECT_TRUE(db.load<vr::Template>(skin.skinModelPath)) << skin.ToString();
        EXPECT_TRUE(db.load<vr::AnimatorController>(skin.animControllerPath)) << skin.ToString();
        // Material and texture may be empty and are then not looked up; model and controller are
        // required in every row.
        if (!skin.materialPath.empty()) {
            EXPECT_TRUE(db.load<vr::Material>(skin.materialPath)) << skin.ToString();
        }
        if (!skin.texPath.empty()) {
            EXPECT_TRUE(db.load<vr::Texture>(skin.texPath)) << skin.ToString();
        }
    }
    // Role 1 needs skins 0 to 4, the four statuses and the second healthy kit; roles 2 and 3 need
    // one skin each.
    for (auto [role, index] : {std::pair{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 0}, {3, 0}})
        EXPECT_TRUE(collection.GetSkinProviderData(role, index)) << role << "/" << index;
}

// The player's role view wears each status, and the second healthy kit dresses exactly the
// two parts it names, with the kit's texture.
TEST(RoleArtSkins, ThePlayerViewWearsEveryStatusAndTheSecondKit) {
    vr::Engine engine;
    const int errorsBefore = vr::Log::errorCount();
    auto view = vr::AssetDatabase::instance().load<vr::Template>("Roles/01/01");
    ASSERT_TRUE(view);
    auto kit = vr::AssetDatabase::instance().load<vr::Material>("Roles/01/Materials/KitB");
    ASSERT_TRUE(kit);
    // Indexed by skin: 4 repeats Healthy, because the second kit changes materials and keeps the
    // model.
    const char* models[] = {"Sick", "Subhealthy", "Healthy", "Invincible", "Healthy"};
    for (int skin = 0; skin < 5; ++skin) {
        vr::SceneObject* root = view->instantiate();
        auto* rc = root->getComponent<ZRoleCtrl>();
        ASSERT_TRUE(rc);
        // Model() is read only after this, as the skin decides which model the view carries.
        rc->InitSkin(skin);
        vr::SceneObject* model = rc->Model();
        ASSERT_TRUE(model);
        EXPECT_EQ(model->name(), models[skin]);
        // Having a main texture is the sign of a dressed part, so the figures' own materials must
        // have none; that is why skins 0 to 3 expect an empty list.
        std::vector<std::string> dressed;
        for (auto* r : model->getComponentsInChildren<vr::MeshRenderer>(true))
            // The kit's texture goes on each part's own copy of the kit material.
            if (const vr::Material* m = r->activeMaterial(); m && m->mainTexture()) {
                dressed.push_back(r->gameObject()->name());
                EXPECT_EQ(m->color(), kit->color()) << r->gameObject()->name();
            }
        // The expected names are in alphabetical order, so the result does not depend on the order
        // of the parts in the model.
        std::sort(dressed.begin(), dressed.end());
        EXPECT_EQ(dressed, (skin == 4 ? std::vector<std::string>{"Pelvis", "Torso"} : std::vector<std::string>{}));
        EXPECT_TRUE(rc->zRoleAnim()->animator()) << "the new model is driven";
        root->destroyNow();
    }
    EXPECT_EQ(vr::Log::errorCount(), errorsBefore);
}

} // namespace

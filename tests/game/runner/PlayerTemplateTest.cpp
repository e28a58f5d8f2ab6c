/*
 * Checks the shipped player prefab, not the player the fixture makes, against what the runner code
 * expects of it. Load() puts an instance under the mover, and the tests then look at its fields,
 * its four models with their anchors, and the animator controllers and clips behind them. The last
 * test starts a game with it to see which model is animated. Since the data lives in assets, a
 * renamed parameter or a lost reference would compile and only show up here or in play.
 */
#include <set>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody.h"
#include "game/res/ResourceManager.h"
#include "game/runner/AnimActionEvent.h"
#include "game/runner/MActionStateType.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

class PlayerTemplate : public RunnerFixture {
protected:
    // Builds the level without the fixture's own player so that the prefab's is the one in it.
    // Returns null when the prefab or its PlayerEntity is missing, so callers assert before using
    // it.
    PlayerEntity* Load() {
        Build(10, false);
        auto prefab = ResourceManager::LoadPrefab("Scene/Battle/Player/Player");
        if (!prefab) return nullptr;
        return prefab->instantiate(&mover->transform())->getComponent<PlayerEntity>();
    }
};

TEST_F(PlayerTemplate, StartsAtHalfHealthAndSixMetresASecond) {
    PlayerEntity* p = Load();
    ASSERT_TRUE(p);
    // The fixture's helpers work on `player`, so it must point at the loaded one before Init.
    player = p;
    EXPECT_FLOAT_EQ(p->maxHealthValue, 1);
    EXPECT_FLOAT_EQ(p->initHealthy, 0.5f);
    Init();
    EXPECT_FLOAT_EQ(p->speed(), 6);
    EXPECT_EQ(p->gameObject()->layer(), MBattleController::layerPlayer());
    ASSERT_TRUE(p->capsuleCollider());
    // A solid capsule on a kinematic body: it meets solid objects without being pushed off its
    // line.
    EXPECT_FALSE(p->capsuleCollider()->isTrigger());
    ASSERT_TRUE(p->rigidbody());
    EXPECT_TRUE(p->rigidbody()->isKinematic());
    EXPECT_FALSE(p->feverFX.empty());
    EXPECT_TRUE(p->smokeFX);
    EXPECT_TRUE(log.errors().empty());
}

// Four models, and in each its own three anchors.
TEST_F(PlayerTemplate, EveryStatusHasItsModelAndAnchors) {
    PlayerEntity* p = Load();
    ASSERT_TRUE(p);
    const vr::Handle<ZRoleCtrl>* models[] = {&p->sickModel, &p->subhealthModel, &p->healthModel, &p->invincibleModel};
    // Rows follow the order of `models`, so one index picks a model and its own hammer, weightlift
    // and vital capacity anchors.
    const vr::Handle<vr::Transform>* anchors[4][3] = {
        {&p->sickHammerPos, &p->sickWeightliftPos, &p->sickVitalCapacityPos},
        {&p->subhealthHammerPos, &p->subhealthWeightliftPos, &p->subhealthVitalCapacityPos},
        {&p->healthHammerPos, &p->healthWeightliftPos, &p->healthVitalCapacityPos},
        {&p->invincibleHammerPos, &p->invincibleWeightliftPos, &p->invincibleVitalCapacityPos}};
    // Catches two statuses wired to the same model, which the null checks would miss.
    std::set<const ZRoleCtrl*> distinct;
    for (int s = 0; s < 4; ++s) {
        const ZRoleCtrl* model = models[s]->get();
        ASSERT_TRUE(model) << s;
        distinct.insert(model);
        EXPECT_TRUE(model->gameObject()->getComponent<AnimActionEvent>()) << s;
        for (const auto* anchor : anchors[s]) {
            ASSERT_TRUE(anchor->get()) << s;
            // A reference into another model would not be null but would fail here; such an anchor
            // would sit under a model that is switched off in this status.
            EXPECT_TRUE(anchor->get()->isChildOf(model->transform())) << s;
        }
    }
    EXPECT_EQ(distinct.size(), 4u);
}

// What the runner sets on the models' animators and the events it listens for.
TEST_F(PlayerTemplate, TheModelsAnimatorsKnowTheRunnersParametersAndEvents) {
    using Type = vr::AnimatorParameterType;
    // The type counts as much as the name: a "Hit" declared as a Bool, for example, fails.
    const std::pair<const char*, Type> parameters[] = {
        {"State", Type::Int},          {"RunSpeed", Type::Float},     {"Health", Type::Float},
        {"Sick", Type::Bool},          {"Fall", Type::Bool},          {"Happy", Type::Trigger},
        {"Hurt", Type::Trigger},       {"Attack", Type::Trigger},     {"Hit", Type::Trigger},
        {"Grab", Type::Trigger},       {"Throw", Type::Trigger},      {"Jump", Type::Trigger},
        {"StepCross", Type::Trigger},  {"FailAction", Type::Trigger}, {"FailActionType", Type::Float},
        {"GoUpstairs", Type::Trigger}, {"Testing", Type::Trigger},    {"TestingType", Type::Float},
    };
    const std::set<std::string> wanted = {"OnCough",      "OnHit",           "OnRelease",
                                          "OnWeightLift", "OnWeightRelease", "OnFallDown"};
    PlayerEntity* p = Load();
    ASSERT_TRUE(p);
    std::set<std::string> events;
    for (const ZRoleCtrl* model :
         {p->sickModel.get(), p->subhealthModel.get(), p->healthModel.get(), p->invincibleModel.get()}) {
        const vr::Animator* animator = model->gameObject()->getComponent<vr::Animator>();
        ASSERT_TRUE(animator && animator->controller()) << model->gameObject()->name();
        const vr::AnimatorController& c = *animator->controller();
        for (const auto& [name, type] : parameters) {
            const int i = c.findParameter(name);
            // Stops the test on a missing parameter, since the index is used to read the array on
            // the next line.
            ASSERT_GE(i, 0) << name;
            EXPECT_EQ(c.parameters[static_cast<size_t>(i)].type, type) << name;
        }
        ASSERT_FALSE(c.layers.empty());
        EXPECT_GE(c.layers[0].findState(vr::animatorHash("Run")), 0);
        for (const auto& layer : c.layers)
            for (const auto& state : layer.states) {
                // A state may have no clip and then adds neither events nor curves.
                if (!state.clip) continue;
                for (const auto& e : state.clip->events)
                    events.insert(e.function);
                // A clip that posed the model's root would undo the steering turn.
                for (const auto& curve : state.clip->curves)
                    EXPECT_FALSE(curve.path.empty()) << state.name;
            }
    }
    // Events are pooled over the four models, so one clip that fires an event is enough. The
    // receiver must also have a method of that name, because the two are matched by text.
    for (const std::string& e : wanted) {
        EXPECT_TRUE(events.count(e)) << e;
        EXPECT_TRUE(vr::typeOf<AnimActionEvent>().findMethod(e)) << e;
    }
}

// Win prepare animates the model shown at that moment, not the one the player began with.
TEST_F(PlayerTemplate, WinPrepareAnimatesTheModelShownNow) {
    player = Load();
    ASSERT_TRUE(player);
    Init();
    controller->GameStart();
    frames(2);
    const ZRoleCtrl* first = player->rc();
    // From 0.5 to 0.8 the status goes from 1 to 2, so another model is shown. The assert below
    // makes sure of it, as the test would prove nothing with one model.
    player->UpdateHealth(0.8f);
    const ZRoleCtrl* now = player->rc();
    ASSERT_NE(now, first);
    player->InputActionSign(MActionStateType::winPrepare);
    frames(1);
    ASSERT_EQ(StateId(), MActionStateType::winPrepare);
    // The "State" parameter holds the id of the action state, so it tells which model was given
    // the new state.
    auto state = [](const ZRoleCtrl* m) { return m->gameObject()->getComponent<vr::Animator>()->getInteger("State"); };
    EXPECT_EQ(state(now), MActionStateType::winPrepare);
    EXPECT_NE(state(first), MActionStateType::winPrepare);
}

} // namespace
} // namespace runner_test

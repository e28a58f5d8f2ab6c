/*
 * Drives the player's action state machine through signs, health, fever, the attack button and win
 * steps, then checks the state reached. A sign is a request that waits until the machine runs, so
 * frames must pass between giving one and reading the state, and a later sign may replace it
 * before then. A table covers the ordinary transitions, each scenario on its own level; the other
 * tests cover competing requests, logging and what follows death.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/battle/FSMController.h"
#include "game/runner/MActionStateType.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

using Actions = RunnerFixture;
using T = MActionStateType;

// One step of a scenario: do something to the player, let `frames` pass, expect a state.
struct Step {
    std::function<void(PlayerEntity&)> act;
    // Only the state after the last of these frames is checked, so one passed through on the way,
    // such as idle after an attack, goes unseen.
    int frames;
    int state;
};

// The sign is captured by value, so the returned function stays valid after this call ends.
std::function<void(PlayerEntity&)> Sign(int sign) {
    return [sign](PlayerEntity& p) { p.InputActionSign(sign); };
}
// For steps that only let time pass.
void Nothing(PlayerEntity&) {}

TEST_F(Actions, TransitionsFollowTheTable) {
    struct Scenario {
        const char* name;
        std::vector<Step> steps;
    };
    // The frame counts are part of the expectation: one frame is enough to enter a signed state,
    // while a return to running through idle is given two.
    const std::vector<Scenario> scenarios = {
        {"an attack returns to running through idle", {{Sign(T::attack), 1, T::attack}, {Nothing, 40, T::run}}},
        {"fever and back",
         {{[](PlayerEntity& p) { p.UpdateFever(1); }, 1, T::fever},
          {[](PlayerEntity& p) { p.UpdateFever(0); }, 2, T::run}}},
        {"a station: prepare, then back to idle and running",
         {{Sign(T::winPrepare), 1, T::winPrepare}, {Sign(T::idle), 2, T::run}}},
        {"hammer: grab, blow, prepare",
         {{Sign(T::grab), 1, T::grab}, {Sign(T::winHit), 1, T::winHit}, {Nothing, 100, T::winPrepare}}},
        {"an attack sign in grab waits; the blow replaces it",
         {{Sign(T::grab), 1, T::grab}, {Sign(T::attack), 5, T::grab}, {Sign(T::winHit), 1, T::winHit}}},
        {"win from a blow", {{Sign(T::grab), 1, T::grab}, {Sign(T::winHit), 1, T::winHit}, {Sign(T::win), 1, T::win}}},
        {"death from a station",
         {{Sign(T::winPrepare), 1, T::winPrepare},
          {[](PlayerEntity& p) { p.ReceiveDeadlyDamage(nullptr); }, 1, T::die}}},
        {"no death once won",
         {{Sign(T::win), 1, T::win}, {[](PlayerEntity& p) { p.ReceiveDeadlyDamage(nullptr); }, 5, T::win}}},
        {"fever ignores the station's back sign",
         {{[](PlayerEntity& p) { p.UpdateFever(1); }, 1, T::fever}, {Sign(T::idle), 1, T::fever}}},
    };
    for (const Scenario& s : scenarios) {
        Start();
        ASSERT_EQ(StateId(), T::run) << s.name;
        for (size_t i = 0; i < s.steps.size(); ++i) {
            s.steps[i].act(*player);
            frames(s.steps[i].frames);
            EXPECT_EQ(StateId(), s.steps[i].state) << s.name << ", step " << i;
        }
        // A win or a death must not carry over into the next scenario, so its level goes with it.
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(Actions, TheAttackButtonActsOnceAndTheHammerSignReplacesAnEarlyPress) {
    Start();
    controller->OptPlayerAttack();
    EXPECT_TRUE(player->hitted());
    // The press is still waiting as a sign because no frame has run, which is what lets the grab
    // below replace it.
    EXPECT_EQ(player->playerActionFSM()->sign(), T::winHit);
    player->InputActionSign(T::grab);
    frames(1);
    EXPECT_EQ(StateId(), T::grab);
    // If this second press gave a sign, the player would leave grab for the blow, as the hammer
    // scenario in the table does.
    controller->OptPlayerAttack(); // spent
    frames(5);
    EXPECT_EQ(StateId(), T::grab);
}

// A win given while a swing is under way, or followed by presses, hits and contacts before the
// machine takes it, still ends the run won; a fallen player is not won afterwards.
TEST_F(Actions, AGivenWinIsNeverReplacedAndAFallenPlayerStaysFallen) {
    Start();
    player->InputActionSign(T::attack);
    frames(1);
    ASSERT_EQ(StateId(), T::attack);
    // The win arrives in mid-swing and has to wait; the press, the damage and the grab sign that
    // follow must not displace it.
    player->OnWinStep(1, nullptr);
    controller->OptPlayerAttack();
    player->ReceiveDamage(nullptr, 1);
    player->InputActionSign(T::grab);
    frames(60);
    EXPECT_EQ(StateId(), T::win);
    controller->gameObject()->destroy();
    frames(1);

    Start();
    player->ReceiveDeadlyDamage(nullptr);
    frames(1);
    player->OnWinStep(3, nullptr);
    frames(5);
    EXPECT_EQ(StateId(), T::die);
    // The refused win step must not leave its 3 behind either.
    EXPECT_EQ(player->multi(), -1);
}

TEST_F(Actions, RoutineNotesAreWarningsNotErrors) {
    Start();
    player->InputActionSign(T::attack);
    frames(1);
    player->InputActionSign(T::win);
    frames(1);
    player->ReceiveDeadlyDamage(nullptr);
    frames(1);
    EXPECT_TRUE(log.contains("Player attack:"));
    EXPECT_TRUE(log.contains("Player Win"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Actions, DeathStopsTheTrackHalfASecondLater) {
    Start();
    player->UpdateHealth(0);
    // A second drop, below zero, must not repeat the death: the HUD is hidden once.
    player->UpdateHealth(-0.1f);
    frames(1);
    ASSERT_EQ(StateId(), T::die);
    EXPECT_EQ(hud.hides, 1);
    EXPECT_TRUE(mover->isPlaying());
    // At 60 frames a second, 31 frames are about 0.517 s, just past the half second.
    frames(31);
    EXPECT_FALSE(mover->isPlaying());
}

} // namespace
} // namespace runner_test

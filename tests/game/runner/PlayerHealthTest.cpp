/*
 * Checks what follows from the player's health and fever: the status and its model, the HUD calls,
 * the speed on the track, and death. UpdateHealth and UpdateFever are the way in, and frames are
 * run where the state machine, the mover or a timer has to react. Sixty frames make one second, so
 * the distance covered in that time can be compared directly with speed(). Two tests instead
 * activate a component with bad field values and read the defaults it falls back to.
 */
#include <cmath>

#include "game/runner/MActionStateType.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

using PlayerHealth = RunnerFixture;

TEST_F(PlayerHealth, UpdateHealthClampsCapsAndKillsOnlyFromZero) {
    struct Case {
        int level;
        // Both values go through UpdateHealth, so `from` must itself be one the level accepts.
        // Starting from 0.0, the first call leaves the player alive at 0 and the second, a further
        // loss, kills it.
        float from, to;
        float expected;
        bool dead;
    };
    const Case cases[] = {
        {10, 0.5f, 0.7f, 0.7f, false},  // plain rise
        {10, 0.5f, 1.7f, 1.0f, false},  // clamped to the scale
        {10, 0.2f, -0.3f, 0.0f, false}, // a loss below 0 leaves the player alive at 0
        {10, 0.0f, -0.25f, 0.0f, true}, // the next loss kills
        {5, 0.9f, 1.0f, 0.9f, false},   // the first five levels never reach the top
        {5, 0.5f, 1.2f, 0.5f, false},   // not even partly
        {6, 0.9f, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        Start(c.level);
        player->UpdateHealth(c.from);
        player->UpdateHealth(c.to);
        // The die state is entered on a frame, not inside UpdateHealth.
        frames(1);
        EXPECT_FLOAT_EQ(player->healthValue(), c.expected) << c.level << " " << c.from << "->" << c.to;
        EXPECT_EQ(player->dead(), c.dead) << c.from << "->" << c.to;
        EXPECT_EQ(StateId() == MActionStateType::die, c.dead);
        controller->gameObject()->destroy();
        frames(1);
    }
}

TEST_F(PlayerHealth, StatusPicksTheModelAndTheHudHearsEveryChange) {
    Start();
    struct Case {
        float health;
        int status;
    };
    // The values sit on both sides of the limits 0.4 and 0.7 and show that a limit belongs to the
    // higher status. The last row drops from status 3 straight to 0.
    for (const Case& c : {Case{0.39f, 0}, Case{0.4f, 1}, Case{0.69f, 1}, Case{0.7f, 2}, Case{1.0f, 3}, Case{0.1f, 0}}) {
        player->UpdateHealth(c.health);
        EXPECT_EQ(player->status(), c.status) << c.health;
        EXPECT_EQ(player->rc(), models[c.status]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(models[i]->gameObject()->activeSelf(), i == c.status) << c.health;
    }
    hud.toasts.clear();
    // The loop ended at 0.1, so this is a rise of 0.25 and is toasted as 25.
    player->UpdateHealth(0.35f);
    player->UpdateHealth(0.35f); // the same value: no toast, but the HUD still hears it
    ASSERT_EQ(hud.toasts.size(), 1u);
    EXPECT_EQ(hud.toasts[0], 25);
    EXPECT_FLOAT_EQ(hud.healths.back(), 0.35f);
    EXPECT_EQ(player->weight(), 35);
}

TEST_F(PlayerHealth, NothingIsToastedBeforeTheStart) {
    // Build and Init without GameStart: the health changes, but without a toast or a heal sound in
    // the log.
    Build();
    Init();
    player->UpdateHealth(0.8f);
    EXPECT_TRUE(hud.toasts.empty());
    EXPECT_FALSE(log.contains("sound_heal"));
}

TEST_F(PlayerHealth, TemplateValuesThatCannotWorkAreLoggedAndDefaulted) {
    vr::SceneObject* o = vr::SceneObject::create("Bad");
    // Kept inactive while the fields are set, because the check runs on activation and would
    // otherwise see the good defaults.
    o->setActive(false);
    auto* p = o->addComponent<PlayerEntity>();
    p->maxHealthValue = 0;
    p->fallSpeed = -1;
    p->horLerpSpeed = 2;
    o->setActive(true);
    EXPECT_FLOAT_EQ(p->maxHealthValue, 1);
    EXPECT_FLOAT_EQ(p->fallSpeed, 4);
    EXPECT_FLOAT_EQ(p->horLerpSpeed, 0.05f);
    EXPECT_EQ(log.errors().size(), 3u);
}

TEST_F(PlayerHealth, UnorderedThresholdsAreLoggedAndDefaulted) {
    vr::SceneObject* o = vr::SceneObject::create("Config");
    o->setActive(false);
    auto* c = o->addComponent<MBattleDataConfig>();
    c->status2Value = 0.8f;
    c->status3Value = 0.3f;
    o->setActive(true);
    // The two limits are judged as a pair, so both are reset and a single error is logged.
    EXPECT_FLOAT_EQ(c->status2Value, 0.4f);
    EXPECT_FLOAT_EQ(c->status3Value, 0.7f);
    EXPECT_EQ(log.errors().size(), 1u);
}

// The track speed follows the health on the real mover, re-timed, never squared.
TEST_F(PlayerHealth, SpeedFollowsHealthOnTheMover) {
    Start();
    EXPECT_FLOAT_EQ(player->speed(), 6);
    const float start = mover->distanceTravelled();
    frames(60);
    EXPECT_NEAR(mover->distanceTravelled() - start, 6, 0.15f);
    // Speed is 3 at health 0, 6 at 0.5 and 9 at 1. Each distance is measured from the moment of
    // the change, so the earlier pace does not blur it.
    player->UpdateHealth(1.0f);
    EXPECT_FLOAT_EQ(player->speed(), 9);
    const float before = mover->distanceTravelled();
    frames(60);
    EXPECT_NEAR(mover->distanceTravelled() - before, 9, 0.15f);
    player->UpdateHealth(0.0f);
    const float slow = mover->distanceTravelled();
    frames(60);
    EXPECT_NEAR(mover->distanceTravelled() - slow, 3, 0.15f);
}

TEST_F(PlayerHealth, StopAndContinueKeepThePlaceOnTheTrack) {
    Start();
    frames(30);
    player->StopMove();
    const float stopped = mover->distanceTravelled();
    player->UpdateHealth(0.9f); // a health change while stopped does not set it going
    frames(30);
    EXPECT_FLOAT_EQ(mover->distanceTravelled(), stopped);
    player->ContinueMove();
    frames(60);
    // Measured from the stopping place, so a leap on resuming would show, and against the speed of
    // the new health.
    EXPECT_NEAR(mover->distanceTravelled() - stopped, player->speed(), 0.2f);
}

TEST_F(PlayerHealth, FeverLastsItsTimeAndItsSparklesComeOnlyWhileItLasts) {
    Start();
    vr::SceneObject* sparkle = vr::SceneObject::create("Sparkle", &player->transform());
    player->feverFX = {sparkle};
    sparkle->setActive(false);
    player->UpdateFever(1);
    EXPECT_TRUE(player->fever());
    frames(30);
    EXPECT_TRUE(sparkle->activeSelf());
    // Ten more seconds, longer than a fever lasts.
    frames(60 * 10);
    EXPECT_FALSE(player->fever());
    EXPECT_FALSE(sparkle->activeSelf());
    // Ended before its sparkles were due: they stay off.
    player->UpdateFever(1);
    player->UpdateFever(0);
    // Thirty frames were enough for the sparkles to appear above, so a start still pending would
    // show here.
    frames(30);
    EXPECT_FALSE(sparkle->activeSelf());
}

TEST_F(PlayerHealth, AfterTheFinishTheFeverMeterFreezes) {
    Start();
    player->UpdateFever(0.5f);
    player->UpdateFever(1);
    player->OnWinParepare();
    // Two seconds in which a meter that was still live could change.
    frames(120);
    EXPECT_FLOAT_EQ(player->feverProgress(), 1);
    EXPECT_EQ(hud.hides, 1);
}

} // namespace
} // namespace runner_test

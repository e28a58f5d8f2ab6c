/*
 * Plays particle systems in a headless engine and counts the particles as time passes. Each frame
 * advances 1/60 s, so run() turns seconds into frames and the expected counts follow from burst
 * times and lifetimes. make() sets a system up outside the scene and then adds it, because
 * entering the scene is what triggers playOnAwake.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

using namespace vr;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* make(bool playOnAwake = false) {
        auto owned = std::make_unique<SceneObject>("Fx"); // configured before it enters the scene
        auto* p = owned->addComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->startLifetime = 1.f;
        p->startSpeed = 2.f;
        // Ownership moves to the scene, but the object stays where it is in memory, so p remains
        // valid.
        SceneObject::adopt(std::move(owned), nullptr);
        return p;
    }
    void run(float seconds) {
        // Rounding matters, since a float product such as 17.9999 would be cut to 17 and lose a
        // frame.
        for (int i = 0; i < int(std::lround(seconds * 60.f)); ++i) engine.frame();
    }
    Engine engine; // headless: 1/60 s per frame
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* p = make();
    // Listed out of time order on purpose: the burst at 0 must not wait behind the one at 0.5.
    p->bursts = {{0.5f, 7}, {0.f, 20}};
    p->play();
    run(0.1f);
    EXPECT_EQ(p->particleCount(), 20);
    run(0.5f);
    EXPECT_EQ(p->particleCount(), 27);
    run(0.5f); // the first burst is 1.1 s old
    // At 1.1 s the 20 from time 0 are past their 1 s life, while the 7 from 0.5 s are 0.6 s old.
    EXPECT_EQ(p->particleCount(), 7);
    run(1.f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeUntilStopped) {
    ParticleSystem* p = make();
    p->rateOverTime = 30;
    // Far longer than the test runs, so no particle dies and the count shows emission alone.
    p->startLifetime = 10;
    p->looping = true;
    p->play();
    run(1.f);
    EXPECT_NEAR(p->particleCount(), 30, 1);
    p->stop();
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isAlive());
    const int count = p->particleCount();
    run(0.5f);
    EXPECT_EQ(p->particleCount(), count);
    // The second argument also removes living particles. Plain stop() above ended emission and let
    // them live on.
    p->stop(true, true);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBursts) {
    ParticleSystem* p = make();
    p->duration = 0.5f;
    p->looping = true;
    p->startLifetime = 0.2f;
    p->bursts = {{0.f, 5}};
    p->play();
    run(0.1f);
    EXPECT_EQ(p->particleCount(), 5);
    run(0.3f);
    EXPECT_EQ(p->particleCount(), 0);
    // This reaches 0.6 s, past the loop point at 0.5, so the five seen now come from the second
    // burst and are about 0.1 s old.
    run(0.2f);
    EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticleSystemTest, GravitySizeAndColourOverLife) {
    ParticleSystem* p = make();
    p->startSpeed = 0;
    p->gravityModifier = 1;
    p->startSize = 2;
    p->sizeOverLifeEnd = 0.5f;
    p->startColor = Color{1, 0.5f, 0, 1};
    p->colorOverLifeEnd = Color{1, 1, 1, 0};
    p->emit(1);
    run(0.5f);
    ASSERT_EQ(p->particleCount(), 1);
    const Particle& q = p->particles()[0];
    // Half of g times t squared at 0.5 s is a fall of 1.23. The tolerance leaves room for stepping
    // frame by frame.
    EXPECT_NEAR(q.position.y, -0.5f * 9.81f * 0.25f, 0.1f);
    // The end value multiplies the start size: 2 shrinks towards 2 * 0.5 = 1, which is 1.5 at half
    // life.
    EXPECT_NEAR(p->currentSize(q), 1.5f, 0.05f);
    EXPECT_NEAR(p->currentColor(q).a, 0.5f, 0.03f);
    // Colour multiplies as well. Green stays at 0.5 * 1, whereas blending towards the end colour
    // itself would give 0.75.
    EXPECT_FLOAT_EQ(p->currentColor(q).g, 0.5f);
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheirObjectWorldSpaceOnesDoNot) {
    ParticleSystem* world = make();
    ParticleSystem* local = make();
    local->simulationSpace = ParticleSpace::Local;
    for (auto* p : {world, local}) {
        p->startSpeed = 0;
        p->shape = ParticleShape::Point;
        p->emit(1);
        // Moved after emitting, so the particle was born at the origin in both spaces.
        p->transform().setPosition({5, 0, 0});
    }
    EXPECT_FLOAT_EQ(world->worldPosition(world->particles()[0]).x, 0.f);
    EXPECT_FLOAT_EQ(local->worldPosition(local->particles()[0]).x, 5.f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnEveryActivationAndPlayReachesChildren) {
    ParticleSystem* p = make(true);
    p->bursts = {{0.f, 3}};
    EXPECT_TRUE(p->isPlaying());
    run(2.f);
    EXPECT_FALSE(p->isPlaying());
    p->gameObject()->setActive(false);
    // The earlier play had run out by itself, so this proves that activation restarts it, not just
    // the first entry into the scene.
    p->gameObject()->setActive(true);
    EXPECT_TRUE(p->isPlaying());

    ParticleSystem* child = make();
    child->transform().setParent(&p->transform());
    p->stop(true, true);
    EXPECT_FALSE(child->isPlaying());
    p->play();
    EXPECT_TRUE(child->isPlaying());
    // By name, as animation events and buttons call it.
    p->stop(true, true);
    EXPECT_TRUE(p->callMethod("Play"));
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, CopiesOfOneEffectScatterDifferently) {
    ParticleSystem* original = make();
    original->bursts = {{0.f, 5}};
    auto* copy = original->gameObject()->instantiate()->getComponent<ParticleSystem>();
    original->play();
    copy->play();
    run(0.1f);
    ASSERT_EQ(original->particleCount(), 5);
    ASSERT_EQ(copy->particleCount(), 5);
    // Both have the same settings and start together, so a shared random sequence would give equal
    // velocities and make copies look identical.
    EXPECT_NE(original->particles()[0].velocity, copy->particles()[0].velocity);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* p = make();
    p->maxParticles = 10;
    p->emit(25);
    EXPECT_EQ(p->particleCount(), 10);
}

} // namespace

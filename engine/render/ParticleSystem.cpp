/*
 * Simulates particles on the CPU: update() and simulate() call step(), which advances the emission
 * clock, spawns from the rate and the bursts, then ages, moves and removes particles. Three flags
 * hold the state: playing_ stays set while old particles finish, stopped_ ends emission, and
 * paused_ holds back update() but not simulate(). play() sorts the bursts because step() walks
 * them with a single index.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace vr {

VR_REGISTER_COMPONENT(ParticleSystem);

void ParticleBurst::Describe(RecordBuilder<ParticleBurst>& b) {
    b.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startLifetimeRandom", &ParticleSystem::startLifetimeRandom)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSpeedRandom", &ParticleSystem::startSpeedRandom)
        .field("startSize", &ParticleSystem::startSize)
        .field("startSizeRandom", &ParticleSystem::startSizeRandom)
        .field("startColor", &ParticleSystem::startColor)
        .field("startColorAlt", &ParticleSystem::startColorAlt)
        .field("randomColor", &ParticleSystem::randomColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("drag", &ParticleSystem::drag)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("boxSize", &ParticleSystem::boxSize)
        .field("sizeOverLifeEnd", &ParticleSystem::sizeOverLifeEnd)
        .field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
        .field("colorOverLife", &ParticleSystem::colorOverLife)
        .field("spinSpeed", &ParticleSystem::spinSpeed)
        .field("sprite", &ParticleSystem::sprite)
        .field("material", &ParticleSystem::material)
        .method("Play", &ParticleSystem::playByName)
        .method("Stop", &ParticleSystem::stopByName);
}

template <class F>
void ParticleSystem::forEachSystem(bool withChildren, F&& f) {
    if (!withChildren) return f(*this);
    for (ParticleSystem* p : gameObject()->getComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& p) {
        // A paused system that is still playing keeps its clock, accumulator and burst index.
        // Otherwise the emission clock restarts at zero, though particles still alive stay.
        if (p.paused_ && p.playing_) {
            p.paused_ = false;
            return;
        }
        // step() stops at the first burst that is not yet due, so an early burst listed behind a
        // later one would be held up. The stable sort keeps equal times in their listed order.
        std::stable_sort(p.bursts.begin(), p.bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
        p.playing_ = true;
        p.stopped_ = false;
        p.paused_ = false;
        p.time_ = 0;
        p.emitAccumulator_ = 0;
        p.nextBurst_ = 0;
    });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    forEachSystem(withChildren, [clearParticles](ParticleSystem& p) {
        // Must be set before clear(), which drops playing_ only on a stopped system. Without
        // clearing, playing_ stays true until step() has removed the last particle.
        p.stopped_ = true;
        p.paused_ = false;
        if (clearParticles) p.clear();
        if (p.particles_.empty()) p.playing_ = false;
    });
}

void ParticleSystem::pause() { paused_ = true; }

void ParticleSystem::clear() {
    particles_.clear();
    if (stopped_) playing_ = false;
}

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::simulate(float seconds) {
    constexpr float kStep = 1.f / 60.f;
    // Splits the span into steps of at most 1/60 s: 0.04 s becomes two full steps and one of about
    // 0.0067 s. The small limit ignores rounding residue.
    for (; seconds > 1e-6f; seconds -= kStep) step(std::min(kStep, seconds));
}

void ParticleSystem::awake() {
    // Each system its own seed, in the order they wake: copies of one effect scatter
    // differently, and a run that makes the same effects in the same order looks the same.
    Engine* engine = Engine::tryCurrent();
    seed_ = 0x9E3779B9u ^ ((engine ? engine->nextSerial() : 0u) * 0x85EBCA6Bu);
    // Xorshift turns zero into zero, so a zero seed would repeat the same number for ever.
    if (seed_ == 0) seed_ = 0x9E3779B9u;
    for (int i = 0; i < 4; ++i) random01(); // spread neighbouring seeds apart
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play(false);
}

void ParticleSystem::update() {
    if (playing_ && !paused_) step(Time::deltaTime());
}

float ParticleSystem::random01() {
    // Own xorshift: effects must not draw from the game's seeded random source.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // Keeps the upper 24 bits, which a float holds exactly, so the result runs from 0 to just
    // below 1 and cannot round up to 1.
    return float(seed_ >> 8) / float(1u << 24);
}

void ParticleSystem::step(float dt) {
    if (dt <= 0) return;
    if (playing_ && !stopped_) {
        time_ += dt;
        // The fraction of a particle carries over between steps: at a rate of 10 and 60 steps a
        // second about 0.167 builds up each time, giving one particle roughly every sixth step.
        emitAccumulator_ += rateOverTime * dt;
        const int fromRate = int(emitAccumulator_);
        emitAccumulator_ -= float(fromRate);
        spawn(fromRate);
        auto fireBursts = [&] {
            for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_)
                spawn(bursts[nextBurst_].count);
        };
        // Runs before the wrap below, so bursts due near the end of a round are not lost when the
        // index resets.
        fireBursts();
        if (time_ >= duration) {
            // The overshoot is kept: with duration 1, a time of 1.05 wraps to 0.05 and bursts due
            // by then fire in this same step. A zero duration cannot go through fmod, so such a
            // system stops after its first step even when looping.
            if (looping && duration > 0) {
                time_ = std::fmod(time_, duration);
                nextBurst_ = 0;
                fireBursts();
            } else {
                stopped_ = true;
            }
        }
    }
    // Acts in the space the particles are stored in, so in Local space it pulls along the object's
    // own y axis.
    const Vector3 gravity(0, -9.81f * gravityModifier, 0);
    // Drag 2 with a step of 0.1 s keeps 80% of the velocity. The floor at zero stops a large
    // product from reversing the motion.
    const float keep = std::max(0.f, 1.f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += spinSpeed * dt * (p.rand < 0.5f ? -1.f : 1.f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (stopped_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::spawn(int count) {
    // Particles over the limit are dropped, not postponed: with 495 alive and a limit of 500, a
    // request for 10 yields 5.
    count = std::min(count, maxParticles - int(particles_.size()));
    if (count <= 0) return;
    // Lets update() move particles that emit() added to an idle system.
    playing_ = true;
    const Transform& t = transform();
    auto spread = [&](float base, float range) { return base + (random01() * 2.f - 1.f) * range; };
    for (int i = 0; i < count; ++i) {
        Vector3 pos(0.f), dir(0, 0, 1);
        switch (shape) {
        case ParticleShape::Point: {
            // A uniform z with a uniform angle covers the sphere's surface evenly; picking two
            // uniform angles would crowd the poles.
            const float z = random01() * 2 - 1, a = random01() * 2 * math::kPi, r = std::sqrt(1 - z * z);
            dir = {r * std::cos(a), r * std::sin(a), z};
            break;
        }
        case ParticleShape::Sphere: {
            const float z = random01() * 2 - 1, a = random01() * 2 * math::kPi, r = std::sqrt(1 - z * z);
            dir = {r * std::cos(a), r * std::sin(a), z};
            // The cube root fills the volume evenly, since volume grows with the cube of the
            // radius: a draw of 0.125 lands at half the radius.
            pos = dir * (shapeRadius * std::cbrt(random01()));
            break;
        }
        case ParticleShape::Cone: {
            // The square root keeps directions from bunching around the axis: a draw of 0.25 gives
            // half of shapeAngle. The same angle places the start point on the base disc, so
            // particles lean outwards from where they begin.
            const float a = random01() * 2 * math::kPi, spreadAngle = shapeAngle * math::kDeg2Rad * std::sqrt(random01());
            dir = {std::sin(spreadAngle) * std::cos(a), std::sin(spreadAngle) * std::sin(a), std::cos(spreadAngle)};
            const float r = shapeRadius * std::sqrt(random01());
            pos = {r * std::cos(a), r * std::sin(a), 0};
            break;
        }
        case ParticleShape::Box:
            pos = (Vector3(random01(), random01(), random01()) - 0.5f) * boxSize;
            break;
        }
        Particle p;
        // The floor keeps the age / lifetime division in currentSize() and currentColor() away
        // from zero.
        p.lifetime = std::max(0.01f, spread(startLifetime, startLifetimeRandom));
        p.size = std::max(0.f, spread(startSize, startSizeRandom));
        p.rand = random01();
        p.rotation = p.rand * 360.f;
        // The extra number is drawn only when randomColor is set, so switching it changes the
        // random sequence for what follows.
        p.color = randomColor && random01() < 0.5f ? startColorAlt : startColor;
        const float speed = spread(startSpeed, startSpeedRandom);
        // World particles take the transform once, at birth, and then ignore the object's
        // movement; Local ones are transformed in worldPosition() and follow it.
        if (simulationSpace == ParticleSpace::World) {
            p.position = t.transformPoint(pos);
            p.velocity = t.transformDirection(dir) * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : transform().transformPoint(p.position);
}

float ParticleSystem::currentSize(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    // With size 0.2 and an end factor of 0.5, a particle at half its life measures 0.2 * 0.75 =
    // 0.15.
    return p.size * (1.f + (sizeOverLifeEnd - 1.f) * t);
}

Color ParticleSystem::currentColor(const Particle& p) const {
    if (!colorOverLife) return p.color;
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    auto f = [t](float end) { return 1.f + (end - 1.f) * t; };
    return {p.color.r * f(colorOverLifeEnd.r), p.color.g * f(colorOverLifeEnd.g), p.color.b * f(colorOverLifeEnd.b),
            p.color.a * f(colorOverLifeEnd.a)};
}

} // namespace vr

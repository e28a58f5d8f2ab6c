#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace vr {

enum class ParticleSpace { World, Local };
enum class ParticleShape { Point, Sphere, Cone, Box };
// Look of a particle without a texture on its material: a soft round dot, or a flat square
// (confetti).
enum class ParticleSprite { Soft, Square };

// A burst of `count` particles `time` seconds after play.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void Describe(RecordBuilder<ParticleBurst>& b);
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    Color color;
    float rand = 0; // fixed per particle (0..1)
};

// Camera-facing quads for sparkles, puffs, coins and confetti. Updated every frame (also
// headless, so counts and timings are the same); drawn by the renderer in the transparent
// queue.
class ParticleSystem : public Component {
    VR_COMPONENT(ParticleSystem, vr::Component)
public:
    static void Describe(TypeBuilder<ParticleSystem>& t);

    // Main
    float duration = 1.f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.f;
    float startLifetimeRandom = 0.f; // +- seconds
    float startSpeed = 3.f;
    float startSpeedRandom = 0.f;
    float startSize = 0.2f;
    float startSizeRandom = 0.f;
    Color startColor;
    Color startColorAlt; // each particle picks between the two (confetti)
    bool randomColor = false;
    float gravityModifier = 0.f; // times 9.81 m/s^2 down
    float drag = 0.f;           // fraction of speed lost per second
    int maxParticles = 500;
    ParticleSpace simulationSpace = ParticleSpace::World;
    // Emission
    float rateOverTime = 0.f;
    std::vector<ParticleBurst> bursts;
    // Shape: directions leave along +z (cone) or outwards (sphere).
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.f; // cone half angle, degrees
    float shapeRadius = 0.1f;
    Vector3 boxSize{1.f};
    // Over life: size and colour are multiplied by a factor going from 1 at birth to these
    // values at death (the default fades particles out).
    float sizeOverLifeEnd = 1.f;
    Color colorOverLifeEnd{1, 1, 1, 0};
    bool colorOverLife = true;
    float spinSpeed = 0.f; // degrees per second
    ParticleSprite sprite = ParticleSprite::Soft;
    std::shared_ptr<Material> material; // colour, blend and texture; null: white, alpha blended

    void play(bool withChildren = true);
    void stop(bool withChildren = true, bool clear = false);
    void pause();
    void clear();
    void emit(int count);
    // Advances the simulation by `seconds` now (previews, tests).
    void simulate(float seconds);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !stopped_; }
    bool isAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is drawn: its world position.
    Vector3 worldPosition(const Particle& p) const;
    // Size and colour now (over-life applied).
    float currentSize(const Particle& p) const;
    Color currentColor(const Particle& p) const;

protected:
    void awake() override;
    void onEnable() override; // plays when playOnAwake, each time the object is activated
    void update() override;

private:
    // Named entry points for animation events and button bindings.
    void playByName() { play(true); }
    void stopByName() { stop(true, false); }
    void step(float dt);
    void spawn(int count);
    float random01();
    template <class F>
    void forEachSystem(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    float time_ = 0;
    float emitAccumulator_ = 0;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool stopped_ = false;
    bool paused_ = false;
    uint32_t seed_ = 0x9E3779B9u;
};

} // namespace vr

VR_ENUM_NAMES(vr::ParticleSpace, "World", "Local");
VR_ENUM_NAMES(vr::ParticleShape, "Point", "Sphere", "Cone", "Box");
VR_ENUM_NAMES(vr::ParticleSprite, "Soft", "Square");

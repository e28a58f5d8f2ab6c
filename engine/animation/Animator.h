#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBinding.h"
#include "engine/core/Component.h"

namespace vr {

// Plays an animator controller on its object and the named descendants its clips animate.
// Advances by scaled frame time in its per-frame hook, so headless runs fire events at the
// same frames every time. Events call the named method on every component of this object
// that registered one.
class Animator : public Component {
    VR_COMPONENT(Animator, vr::Component)
public:
    // "Keep the current time when the state already plays, else start at 0."
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    Animator(const Animator& other);
    static void Describe(TypeBuilder<Animator>& t);

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Restarts every layer in its default state with the controller's default parameters.
    void setController(std::shared_ptr<AnimatorController> controller);
    // Re-reads the animated descendants (after the model was swapped).
    void rebind();

    // Playback speed; 0 freezes time, transitions and events (the pose stays applied).
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    static int stringToHash(std::string_view name) { return animatorHash(name); }
    bool hasParameter(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool getBool(std::string_view name) const;

    // Layer -1: the first layer that has the state. Unknown states log a warning and do nothing.
    void play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends from the current pose to the state over `seconds`.
    void crossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = kKeepTime);

    int layerCount() const;
    // The state playing (the source while a transition blends); "" without a controller.
    std::string currentStateName(int layer = 0) const;
    int currentStateHash(int layer = 0) const;
    bool isCurrentState(int layer, std::string_view name) const { return currentStateHash(layer) == animatorHash(name); }
    // Time in the current state in clip lengths (1.5 = half-way through the second loop).
    float normalizedTime(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    std::string nextStateName(int layer = 0) const;

    // One step of `dt` scaled seconds (the per-frame hook calls it with the frame's delta).
    void advance(float dt);

protected:
    void update() override;

private:
    struct Playing {
        int state = -1;
        float time = 0; // seconds in the state, unwrapped
    };
    struct LayerRun {
        Playing current, next;
        bool blending = false;
        float blendTime = 0, blendDuration = 0;
    };
    struct PendingEvent {
        std::shared_ptr<AnimationClip> clip;
        size_t index;
    };

    void ensureRuntime();
    const AnimatorState* stateOf(int layer, const Playing& p) const;
    float stateSpeed(const AnimatorState& s) const;
    void advanceLayer(int layer, float step);
    void advancePlaying(int layer, Playing& p, float step);
    void collectEvents(const AnimatorState& s, float from, float to);
    bool tryTransitions(int layer, float prevNormalized);
    bool conditionsHold(const AnimatorTransition& t) const;
    static bool exitTimeReached(const AnimatorTransition& t, bool loops, float prev, float now);
    void startTransition(int layer, const AnimatorTransition& t);
    void applyPose();
    void accumulate(const AnimatorState* s, float time, float weight);
    void fireEvents();
    int parameterIndex(std::string_view name, AnimatorParameterType type) const;
    int resolveLayer(int stateHash, int layer) const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1;

    // Runtime state, rebuilt for each controller (never copied with the component).
    const AnimatorController* runtimeFor_ = nullptr;
    std::vector<float> parameters_;
    std::vector<LayerRun> layers_;
    ClipBinding binding_;
    std::vector<float> values_, sum_, weight_;
    std::vector<int> touched_;
    std::vector<PendingEvent> pending_;
    std::set<std::string, std::less<>> missingReceivers_;
};

} // namespace vr

#pragma once
#include <functional>

#include "engine/animation/Ease.h"
#include "engine/core/Handle.h"

namespace vr {

enum class LoopType { Restart, Yoyo };

// One running tween: a duration, an eased progress handed to `onUpdate` each step, loops and
// callbacks. Owned by the TweenDriver that steps it; callers keep a shared pointer to steer it.
// A tween whose target object was destroyed is killed silently.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween(float duration, std::function<void(float eased)> onUpdate);

    Tween& setEase(Ease ease);
    // -1 loops for ever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Multiplies the frame's delta (scaled by the global time scale unless unscaled).
    Tween& setTimeScale(float scale);
    Tween& setUnscaled(bool unscaled);
    Tween& setTarget(Handle<Object> target);
    Tween& onComplete(Callback f);
    Tween& onStepComplete(Callback f); // end of every loop
    Tween& onKill(Callback f);

    void play();
    void pause();
    // Back to the start, playing.
    void restart();
    // Stops for good; with `complete` it first jumps to its end and runs its completion.
    void kill(bool complete = false);
    void goTo(float seconds);

    bool active() const { return !killed_; }
    bool targets(const Object* object) const { return hasTarget_ && object && target_.id() == object->id(); }
    bool playing() const { return playing_ && !killed_; }
    bool completed() const { return completed_; }
    float duration() const { return duration_; }
    // Keeps the progress made so far (speed changes of a running tween).
    void setDuration(float seconds);
    float timeScale() const { return timeScale_; }
    float elapsed() const { return elapsed_; }
    int completedLoops() const;
    // Progress of the current loop, 0..1, before easing.
    float loopProgress() const;

    // The driver's step.
    void step(float scaledDelta, float unscaledDelta);

private:
    void apply();
    void finish();
    bool targetLost() const;

    float duration_;
    float elapsed_ = 0;
    float timeScale_ = 1;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    bool unscaled_ = false;
    bool playing_ = true;
    bool killed_ = false;
    bool completed_ = false;
    bool hasTarget_ = false;
    Handle<Object> target_;
    std::function<void(float)> onUpdate_;
    Callback onComplete_, onStepComplete_, onKill_;
};

} // namespace vr

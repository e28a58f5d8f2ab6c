/*
 * Advances elapsed time and turns it into eased progress for a callback. step() adds the scaled
 * delta, then either apply() reports the new progress or finish() reports the end and runs the
 * closing callbacks. Progress is derived from elapsed_, duration_ and completed_ rather than
 * stored, so seeking and changing the duration only adjust those. killed_ is final: step(), goTo()
 * and restart() do nothing once it is set.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"

namespace vr {
namespace {
void call(const Tween::Callback& f, const char* what) {
    if (f) guarded(what, f);
}
} // namespace

Tween::Tween(float duration, std::function<void(float)> onUpdate)
    : duration_(std::max(0.f, duration)), onUpdate_(std::move(onUpdate)) {}

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    // Zero would mean no run at all, so it becomes one; negative counts never reach the finishing
    // test in step().
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}
Tween& Tween::setTimeScale(float scale) {
    // A negative scale freezes the tween instead of running it backwards.
    timeScale_ = std::isfinite(scale) ? std::max(0.f, scale) : 1.f;
    return *this;
}
Tween& Tween::setUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}
Tween& Tween::setTarget(Handle<Object> target) {
    target_ = target;
    hasTarget_ = true;
    return *this;
}
Tween& Tween::onComplete(Callback f) {
    onComplete_ = std::move(f);
    return *this;
}
Tween& Tween::onStepComplete(Callback f) {
    onStepComplete_ = std::move(f);
    return *this;
}
Tween& Tween::onKill(Callback f) {
    onKill_ = std::move(f);
    return *this;
}

void Tween::play() { playing_ = true; }
void Tween::pause() { playing_ = false; }

void Tween::restart() {
    if (killed_) return;
    elapsed_ = 0;
    completed_ = false;
    playing_ = true;
    apply();
}

void Tween::goTo(float seconds) {
    if (killed_) return;
    elapsed_ = std::max(0.f, seconds);
    apply();
}

// hasTarget_ tells a tween that never had a target from one whose target is gone.
bool Tween::targetLost() const { return hasTarget_ && !target_; }

void Tween::kill(bool complete) {
    if (killed_) return;
    if (complete && !targetLost()) {
        elapsed_ = loops_ < 0 ? elapsed_ : duration_ * loops_;
        completed_ = true;
        apply();
        call(onComplete_, "tween completion");
    }
    killed_ = true;
    playing_ = false;
    call(onKill_, "tween kill");
}

void Tween::setDuration(float seconds) {
    seconds = std::max(0.f, seconds);
    // Scaling elapsed_ by the same ratio keeps both finished loops and the share of the current
    // one.
    if (duration_ > 0) elapsed_ *= seconds / duration_;
    duration_ = seconds;
}

int Tween::completedLoops() const {
    if (duration_ <= 0) return completed_ ? 1 : 0;
    return static_cast<int>(std::floor(elapsed_ / duration_));
}

// With Yoyo, odd loops run backwards: duration 2 and elapsed 3.5 give one finished loop and local
// 0.75, so the result is 0.25. A completed tween is handled apart, because elapsed_ then sits on a
// loop boundary where local would be 0; an even Yoyo count ends back at 0.
float Tween::loopProgress() const {
    if (duration_ <= 0) return completed_ ? 1.f : 0.f;
    if (completed_) return loopType_ == LoopType::Yoyo && loops_ % 2 == 0 ? 0.f : 1.f;
    const float local = elapsed_ / duration_ - std::floor(elapsed_ / duration_);
    const bool back = loopType_ == LoopType::Yoyo && completedLoops() % 2 == 1;
    return back ? 1.f - local : local;
}

void Tween::apply() {
    if (onUpdate_) guarded("tween update", [&] { onUpdate_(applyEase(ease_, std::clamp(loopProgress(), 0.f, 1.f))); });
}

void Tween::finish() {
    // Set before apply() so that loopProgress() reports the end value.
    completed_ = true;
    playing_ = false;
    apply();
    call(onStepComplete_, "tween loop");
    call(onComplete_, "tween completion");
    killed_ = true;
    call(onKill_, "tween kill");
}

void Tween::step(float scaledDelta, float unscaledDelta) {
    if (killed_ || !playing_) return;
    if (targetLost()) {
        killed_ = true;
        playing_ = false;
        return;
    }
    const float dt = std::max(0.f, (unscaled_ ? unscaledDelta : scaledDelta) * timeScale_);
    // Without a duration there is nothing to divide by, so the first step finishes, even for
    // endless loops.
    if (duration_ <= 0) return finish();
    const int loopsBefore = completedLoops();
    elapsed_ += dt;
    if (loops_ > 0 && elapsed_ >= duration_ * loops_) {
        elapsed_ = duration_ * loops_;
        return finish();
    }
    apply();
    // One long step may cross several loops: duration 1 going from 0.5 to 2.5 calls back twice,
    // unless a callback kills the tween.
    for (int i = loopsBefore; i < completedLoops() && !killed_; ++i) call(onStepComplete_, "tween loop");
}

} // namespace vr

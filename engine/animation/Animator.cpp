/*
 * Plays the states of an AnimatorController on a game object. Each frame, advance moves the state
 * times of each layer, collects the clip events passed, checks transitions, blends the curve
 * values into one pose, applies it and only then calls the event receivers. The controller
 * supplies the definitions, while parameter values and layer positions live here in arrays indexed
 * like the controller's own. ensureRuntime rebuilds those arrays when the controller changes, so
 * methods that write them call it first.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace vr {

VR_REGISTER_COMPONENT(Animator);

namespace {
constexpr int kMaxLoopsPerStep = 16; // a huge step fires each event at most this often
}

// Copies the settings only. Parameters, layer positions and the binding are left out, so the copy
// builds its own in ensureRuntime and binds to its own object.
Animator::Animator(const Animator& other) : Component(other), controller_(other.controller_), speed_(other.speed_) {}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller_);
    t.field("speed", &Animator::speed_);
}

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Forgetting the old controller makes ensureRuntime rebuild even when the same one is set
    // again, so playback and parameters restart from their defaults.
    runtimeFor_ = nullptr;
    ensureRuntime();
}

// The next advance finds the binding unbound and looks up the targets again; state times and
// parameters are kept.
void Animator::rebind() { binding_.clear(); }

void Animator::ensureRuntime() {
    // The pointer comparison alone would miss a controller that was removed, since null equals
    // null. Layers that are still there reveal that case and let the code below clear them.
    if (runtimeFor_ == controller_.get() && (controller_ || layers_.empty())) return;
    runtimeFor_ = controller_.get();
    binding_.clear();
    parameters_.clear();
    layers_.clear();
    missingReceivers_.clear();
    if (!controller_) return;
    // Values of all types are stored as floats, at the same index as in the controller; a bool or
    // trigger is 1 or 0.
    for (const auto& p : controller_->parameters) parameters_.push_back(p.defaultValue);
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].current.state = controller_->layers[i].defaultState;
}

int Animator::parameterIndex(std::string_view name, AnimatorParameterType type) const {
    const int i = controller_ ? controller_->findParameter(name) : -1;
    if (i < 0) {
        Log::warning("Animator on \"" + (gameObject() ? gameObject()->name() : std::string()) + "\": no parameter \"" +
                     std::string(name) + "\"");
        return -1;
    }
    // Bools and triggers are one family, floats and ints the other.
    auto flag = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    };
    // setTrigger can therefore raise a Bool parameter and setFloat can write an Int one, but
    // setFloat on a Bool is refused with a warning.
    if (flag(controller_->parameters[i].type) != flag(type)) {
        Log::warning("Animator: parameter \"" + std::string(name) + "\" has another type");
        return -1;
    }
    return i;
}

bool Animator::hasParameter(std::string_view name) const { return controller_ && controller_->findParameter(name) >= 0; }

void Animator::setFloat(std::string_view name, float value) {
    ensureRuntime();
    if (int i = parameterIndex(name, AnimatorParameterType::Float); i >= 0) parameters_[i] = value;
}
void Animator::setInteger(std::string_view name, int value) {
    ensureRuntime();
    if (int i = parameterIndex(name, AnimatorParameterType::Int); i >= 0) parameters_[i] = static_cast<float>(value);
}
void Animator::setBool(std::string_view name, bool value) {
    ensureRuntime();
    if (int i = parameterIndex(name, AnimatorParameterType::Bool); i >= 0) parameters_[i] = value ? 1.f : 0.f;
}
// A trigger stays raised until a transition that has a condition on it starts, or until
// resetTrigger.
void Animator::setTrigger(std::string_view name) { setBool(name, true); }
void Animator::resetTrigger(std::string_view name) { setBool(name, false); }

float Animator::getFloat(std::string_view name) const {
    const int i = controller_ ? controller_->findParameter(name) : -1;
    // Reading does not build the runtime, so the array can still be empty when a value is asked
    // for early; that reads as 0, as does an unknown name.
    return i >= 0 && i < static_cast<int>(parameters_.size()) ? parameters_[i] : 0.f;
}
// Rounds to nearest, so a float parameter at 2.6 reads as 3.
int Animator::getInteger(std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }
bool Animator::getBool(std::string_view name) const { return getFloat(name) != 0.f; }

// A negative layer means the first layer that has the state. A given layer must contain the state
// itself; there is no fallback to others. Returns -1 when nothing matches.
int Animator::resolveLayer(int stateHash, int layer) const {
    if (!controller_) return -1;
    const int n = static_cast<int>(controller_->layers.size());
    if (layer >= 0) return layer < n && controller_->layers[layer].findState(stateHash) >= 0 ? layer : -1;
    for (int i = 0; i < n; ++i)
        if (controller_->layers[i].findState(stateHash) >= 0) return i;
    return -1;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    ensureRuntime();
    const int l = resolveLayer(animatorHash(state), layer);
    if (l < 0) {
        Log::warning("Animator: no state \"" + std::string(state) + "\" to play");
        return;
    }
    play(animatorHash(state), l, normalizedTime);
}

void Animator::play(int stateHash, int layer, float normalizedTime) {
    ensureRuntime();
    const int l = resolveLayer(stateHash, layer);
    if (l < 0) {
        Log::warning("Animator: no state with hash " + std::to_string(stateHash) + " to play");
        return;
    }
    LayerRun& run = layers_[l];
    const int s = controller_->layers[l].findState(stateHash);
    // While a blend is running the layer does not count as playing the state, so a call with
    // kKeepTime then cancels the blend and restarts.
    const bool same = run.current.state == s && !run.blending;
    if (normalizedTime == kKeepTime && same) return;
    const float nt = std::isfinite(normalizedTime) ? normalizedTime : 0.f;
    run.blending = false;
    // Layer times use the unit of the state's length, so a normalised 0.5 in a state of length 2
    // starts at 1.
    run.current = {s, nt * controller_->layers[l].states[s].length()};
}

void Animator::crossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    ensureRuntime();
    const int hash = animatorHash(state);
    const int l = resolveLayer(hash, layer);
    if (l < 0) {
        Log::warning("Animator: no state \"" + std::string(state) + "\" to cross-fade to");
        return;
    }
    // A zero, negative or NaN duration switches at once. The time is made finite first, so fading
    // to the state already playing restarts it.
    if (!(seconds > 0)) return play(hash, l, std::isfinite(normalizedTime) ? normalizedTime : 0.f);
    LayerRun& run = layers_[l];
    const int s = controller_->layers[l].findState(hash);
    const float nt = std::isfinite(normalizedTime) ? normalizedTime : 0.f;
    if (run.blending) run.current = run.next; // an interrupted blend continues from its target
    run.next = {s, nt * controller_->layers[l].states[s].length()};
    run.blending = true;
    run.blendTime = 0;
    run.blendDuration = seconds;
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

// Null covers a missing controller, a layer out of range and an invalid state index, so callers
// need only this one check.
const AnimatorState* Animator::stateOf(int layer, const Playing& p) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return nullptr;
    const auto& states = controller_->layers[layer].states;
    return p.state >= 0 && p.state < static_cast<int>(states.size()) ? &states[p.state] : nullptr;
}

std::string Animator::currentStateName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const auto* s = stateOf(layer, layers_[layer].current);
    return s ? s->name : std::string();
}

int Animator::currentStateHash(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    const auto* s = stateOf(layer, layers_[layer].current);
    return s ? s->hash : 0;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.f;
    const auto* s = stateOf(layer, layers_[layer].current);
    // The time is not wrapped, so a looping state in the middle of its third pass reports 2.5.
    return s ? layers_[layer].current.time / s->length() : 0.f;
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].blending;
}

std::string Animator::nextStateName(int layer) const {
    if (!isInTransition(layer)) return {};
    const auto* s = stateOf(layer, layers_[layer].next);
    return s ? s->name : std::string();
}

// A negative speedParameter means that none is set. Otherwise the parameter scales the speed: 2
// with a parameter of 0.5 plays at 1.
float Animator::stateSpeed(const AnimatorState& s) const {
    return s.speedParameter >= 0 ? s.speed * parameters_[s.speedParameter] : s.speed;
}

void Animator::update() { advance(Time::deltaTime()); }

// The order matters: times move first, the pose is built from the new times, and events come last
// because a receiver may change or destroy this animator.
void Animator::advance(float dt) {
    ensureRuntime();
    if (!controller_ || !gameObject()) return;
    if (!binding_.bound()) {
        std::vector<const AnimationClip*> clips;
        for (const auto& layer : controller_->layers)
            for (const auto& s : layer.states) clips.push_back(s.clip.get());
        binding_.bind(*gameObject(), clips);
    }
    pending_.clear();
    const float step = dt * speed_;
    // With a zero step the pose is still applied, so a state chosen by play() shows even while
    // time stands still.
    if (step != 0.f && std::isfinite(step)) // a NaN speed would leave every state time NaN for good
        for (int l = 0; l < static_cast<int>(layers_.size()); ++l) advanceLayer(l, step);
    applyPose();
    fireEvents();
}

void Animator::advanceLayer(int l, float step) {
    LayerRun& run = layers_[l];
    const AnimatorState* s = stateOf(l, run.current);
    if (!s) return;
    // Taken before the time moves, because an exit time is tested against the interval between the
    // old and new positions.
    const float prevNormalized = run.current.time / s->length();
    advancePlaying(l, run.current, step);
    if (run.blending) {
        advancePlaying(l, run.next, step);
        // The fade runs on the animator's step, not on the speed of either state: at speed 2 a
        // fade of 0.5 takes 0.25 of frame time. The absolute value lets it finish during backward
        // playback too.
        run.blendTime += std::abs(step);
        if (run.blendTime >= run.blendDuration) {
            run.current = run.next;
            run.blending = false;
        }
        // No transition is tested during a blend, nor in the step that ends it; testing resumes
        // with the next advance.
        return;
    }
    tryTransitions(l, prevNormalized);
}

void Animator::advancePlaying(int l, Playing& p, float step) {
    const AnimatorState* s = stateOf(l, p);
    if (!s) return;
    const float from = p.time;
    const float delta = step * stateSpeed(*s);
    if (!std::isfinite(delta)) return; // a NaN or infinite speed parameter holds the state still
    p.time += delta;
    // Only forward movement collects events. During a blend this runs for both states, so the
    // outgoing clip still fires its own.
    if (s->clip && !s->clip->events.empty() && p.time > from) collectEvents(*s, from, p.time);
}

// Events whose time lies in [from, to) of the unwrapped state time; a clip that does not
// loop fires events at or past its end once, when playback reaches the end.
void Animator::collectEvents(const AnimatorState& s, float from, float to) {
    const auto& clip = s.clip;
    const float len = s.length();
    auto add = [&](size_t i) { pending_.push_back({clip, i}); };
    if (!clip->loop) {
        // Playback had already reached the end in an earlier step, so the remaining events have
        // been collected.
        if (from >= len) return;
        // The step that reaches the end takes everything left. With length 1, an event at 1 and a
        // step from 0.95 to 1.05, the event fires although a plain upper limit of 1 would leave it
        // out.
        const float hi = to >= len ? std::numeric_limits<float>::infinity() : to;
        for (size_t i = 0; i < clip->events.size(); ++i)
            if (clip->events[i].time >= from && clip->events[i].time < hi) add(i);
        return;
    }
    const int first = static_cast<int>(std::floor(from / len));
    const int last = std::min(static_cast<int>(std::floor(to / len)), first + kMaxLoopsPerStep);
    for (int k = first; k <= last; ++k)
        for (size_t i = 0; i < clip->events.size(); ++i) {
            // Places the event on the unwrapped time line. With length 1, an event at 0.25 and a
            // step from 0.9 to 1.3, pass 0 gives 0.25, which is too early, and pass 1 gives 1.25,
            // which fires. The clamp pulls events outside the clip to its ends.
            const float t = k * len + std::clamp(clip->events[i].time, 0.f, len);
            if (t >= from && t < to) add(i);
        }
}

// All conditions must hold, and a transition with none passes, leaving its exit time as the only
// gate.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const float v = parameters_[c.parameter];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If: ok = v != 0.f; break;
        case ConditionMode::IfNot: ok = v == 0.f; break;
        case ConditionMode::Greater: ok = v > c.threshold; break;
        case ConditionMode::Less: ok = v < c.threshold; break;
        // Equality compares rounded values, because integers are kept as floats.
        case ConditionMode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
        case ConditionMode::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Exit times under 1 on a looping state come round once per loop; others hold once reached.
bool Animator::exitTimeReached(const AnimatorTransition& t, bool loops, float prev, float now) {
    if (!t.hasExitTime) return true;
    if (!loops || t.exitTime >= 1.f) return now >= t.exitTime;
    // Finds the latest pass whose exit point is not after now. With exitTime 0.75, prev 1.6 and
    // now 1.8, k is 1 and the point 1.75 lies in (1.6, 1.8], so it counts. On the next step prev
    // is 1.8 and the same point no longer does.
    const float k = std::floor(now - t.exitTime);
    return k >= 0 && k + t.exitTime > prev && k + t.exitTime <= now;
}

// Any-state transitions come before the state's own, and within each list the first match wins.
// The current state must be valid, which advanceLayer has checked.
bool Animator::tryTransitions(int l, float prevNormalized) {
    const auto& layer = controller_->layers[l];
    LayerRun& run = layers_[l];
    const AnimatorState* s = stateOf(l, run.current);
    const float now = run.current.time / s->length();
    for (const auto& t : layer.anyState) {
        if (t.destination == run.current.state && !t.canTransitionToSelf) continue;
        if (exitTimeReached(t, s->loops(), prevNormalized, now) && conditionsHold(t)) {
            startTransition(l, t);
            return true;
        }
    }
    for (const auto& t : s->transitions)
        if (exitTimeReached(t, s->loops(), prevNormalized, now) && conditionsHold(t)) {
            startTransition(l, t);
            return true;
        }
    return false;
}

void Animator::startTransition(int l, const AnimatorTransition& t) {
    // Lowers only the triggers this transition tests; plain bools keep their value. Layers advance
    // in index order against shared parameters, so a later layer already sees the trigger lowered
    // in the same step.
    for (const auto& c : t.conditions)
        if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) parameters_[c.parameter] = 0;
    LayerRun& run = layers_[l];
    // The offset is a fraction of the target's length: 0.25 of a state of length 2 starts it at
    // 0.5.
    const Playing target{t.destination, t.offset * controller_->layers[l].states[t.destination].length()};
    if (t.duration <= 0) {
        run.current = target;
        return;
    }
    run.next = target;
    run.blending = true;
    run.blendTime = 0;
    run.blendDuration = t.duration;
}

void Animator::accumulate(const AnimatorState* s, float time, float weight) {
    if (!s || !s->clip || weight <= 0) return;
    const AnimationClip& clip = *s->clip;
    const float len = s->length();
    // Subtracting whole passes also wraps negative times: -0.25 with length 1 becomes 0.75.
    // Without looping the pose holds at either end.
    const float t = clip.loop ? time - std::floor(time / len) * len : std::clamp(time, 0.f, len);
    const auto& slots = binding_.slotsOf(&clip);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Slots run parallel to the clip's curves; a negative one marks a curve with no target to
        // drive.
        const int slot = slots[i];
        if (slot < 0) continue;
        // A weight of zero means this layer has not used the slot yet, so a slot driven by both
        // sides of a blend is listed once.
        if (weight_[slot] == 0.f) touched_.push_back(slot);
        sum_[slot] += weight * clip.curves[i].curve.evaluate(t);
        weight_[slot] += weight;
    }
}

void Animator::applyPose() {
    const size_t n = binding_.slotCount();
    if (n == 0) return;
    // Starting from the rest values each time lets a property return to rest once no state drives
    // it any more.
    values_ = binding_.restValues();
    sum_.assign(n, 0.f);
    weight_.assign(n, 0.f);
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const LayerRun& run = layers_[l];
        const float blend = run.blending && run.blendDuration > 0 ? std::min(run.blendTime / run.blendDuration, 1.f) : 0.f;
        touched_.clear();
        accumulate(stateOf(l, run.current), run.current.time, 1.f - blend);
        if (run.blending) accumulate(stateOf(l, run.next), run.next.time, blend);
        // The first layer ignores its configured weight and applies in full; higher layers are
        // mixed over the result so far.
        const float layerWeight = l == 0 ? 1.f : std::clamp(controller_->layers[l].weight, 0.f, 1.f);
        for (int slot : touched_) {
            const float base = values_[slot];
            // Weight that no curve supplied is filled from the value below. With base 2, a blend
            // of 0.25 and only the outgoing state driving the slot to 10, the sum is 7.5 and the
            // weight 0.75, giving 7.5 + 0.5 = 8. A layer weight of 0.5 then yields 5.
            const float layerValue = sum_[slot] + (1.f - std::min(weight_[slot], 1.f)) * base;
            values_[slot] = base + (layerValue - base) * layerWeight;
            // Clearing just the touched slots readies the buffers for the next layer without a
            // pass over all of them.
            sum_[slot] = 0;
            weight_[slot] = 0;
        }
    }
    binding_.apply(values_);
}

void Animator::fireEvents() {
    if (pending_.empty()) return;
    // The list is moved out, so a receiver that makes this animator advance again cannot alter the
    // events being walked.
    const auto events = std::move(pending_);
    pending_.clear();
    // A receiver may destroy this animator; the handle is tested before each event, ahead of any
    // use of members.
    const Handle<Animator> self(this);
    for (const auto& p : events) {
        if (!self || !gameObject()) return;
        const ClipEvent& e = p.clip->events[p.index];
        // Receivers are gathered before any is called, since a call may add or remove components.
        // The handles let the loop below skip one that a previous receiver destroyed.
        std::vector<Handle<Component>> receivers;
        for (const auto& c : gameObject()->components())
            if (!c->destroyed() && c->type().findMethod(e.function)) receivers.emplace_back(c.get());
        // insert reports whether the name is new, so a missing receiver is logged once per
        // function name until the runtime is rebuilt.
        if (receivers.empty() && missingReceivers_.insert(e.function).second)
            Log::error("Animation event \"" + e.function + "\" of clip \"" + p.clip->name + "\" on \"" +
                       gameObject()->name() + "\" has no receiver");
        for (auto& r : receivers)
            if (Component* c = r.get()) c->callMethod(e.function, e.argument);
    }
}

} // namespace vr

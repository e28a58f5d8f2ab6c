/*
 * Holds the parts of a component's life that reach beyond itself: enabling with its hooks,
 * routines, delayed invokes and calls by method name. Routines and invokes are handed to the
 * running engine, which keeps them, so this side only checks the state or the name first. Stopping
 * and cancelling go through Engine::tryCurrent and do nothing without an engine, while starting
 * needs Engine::current, which throws if there is none.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"

namespace vr {

// A copy takes only the Object part and the enabled flag. Owner, lifecycle flags, routine count
// and list indices keep their defaults, so a clone starts unattached and unscheduled.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    if (Engine* engine = Engine::tryCurrent()) {
        if (routineCount_ > 0) engine->routines().stopAll(this);
        // The engine's lists hold raw pointers, so this component's slots must be emptied before
        // its memory goes.
        engine->unscheduleComponent(this);
    }
}

std::string Component::describe() const {
    return std::string(type().name) + " on \"" + (owner_ ? owner_->name() : std::string("?")) + "\"";
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy() && owner_->scene();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept even when no hook may run yet.
    if (destroyed_ || !owner_ || !owner_->scene() || !owner_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook runs, so a setEnabled made inside it sees the current state and the
        // two hooks stay paired.
        enabledCalled_ = true;
        guarded("onEnable", [&] { onEnable(); });
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        guarded("onDisable", [&] { onDisable(); });
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (destroyed_ || !owner_ || !owner_->scene() || !owner_->activeInHierarchy()) {
        Log::error("Routine of " + std::string(type().name) + " not started: object \"" +
                   (owner_ ? owner_->name() : std::string("?")) + "\" is inactive");
        return {};
    }
    Engine& engine = Engine::current();
    return engine.routines().start(*this, std::move(routine), engine.time());
}

void Component::stopRoutine(RoutineHandle& routine) {
    if (Engine* engine = Engine::tryCurrent(); engine && routine.serial_) engine->routines().stop(routine.serial_);
    // Zero marks an empty handle, so stopping it twice is harmless.
    routine.serial_ = 0;
}

void Component::stopAllRoutines() {
    if (Engine* engine = Engine::tryCurrent(); engine && routineCount_ > 0) engine->routines().stopAll(this);
}

void Component::invoke(const std::string& method, float seconds, float repeatRate) {
    if (!type().findMethod(method)) {
        Log::error("Invoke: " + std::string(type().name) + " has no method \"" + method + "\"");
        return;
    }
    Engine::current().addInvoke(this, method, seconds, repeatRate);
}

void Component::cancelInvoke(const std::string& method) {
    if (Engine* engine = Engine::tryCurrent()) engine->cancelInvokes(this, method);
}

bool Component::isInvoking(const std::string& method) const {
    Engine* engine = Engine::tryCurrent();
    return engine && engine->hasInvoke(this, method);
}

bool Component::callMethod(std::string_view method, const MethodArg& arg) {
    const auto* fn = type().findMethod(method);
    if (!fn) {
        Log::error(std::string(type().name) + " has no method \"" + std::string(method) + "\"");
        return false;
    }
    guarded("method call", [&] { (*fn)(*this, arg); });
    return true;
}

} // namespace vr

/*
 * Moves control between nested routines and records what a suspended one waits for. All routines
 * of a tree share one RoutineEntry, whose current member names the frame to resume next; awaiting
 * a child, finishing it and waiting each update it. The scheduler reads the entry to decide when
 * to go on.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

namespace vr {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.entry->current = p.continuation;
        return p.continuation;
    }
    // The root has ended. Its frame stays suspended for the scheduler to destroy, and the no-op
    // coroutine returns control to whoever called resume.
    p.entry->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    const Component* owner = entry ? entry->owner : nullptr;
    // Rethrows the exception in flight so that guarded can log it. The routine then reaches its
    // final suspend, so an awaiting parent carries on as after a normal end.
    guarded([owner] { return owner ? owner->describe() + " routine" : std::string("routine"); }, [] { throw; });
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    RoutineEntry* entry = parent.promise().entry;
    handle_.promise().entry = entry;
    handle_.promise().continuation = parent;
    entry->current = handle_;
    // Returning the child's handle starts it at once, without a nested resume call on the stack.
    return handle_;
}

bool RoutineHandle::running() const {
    Engine* engine = Engine::tryCurrent();
    return serial_ != 0 && engine && engine->routines().running(serial_);
}

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineEntry* entry = h.promise().entry;
    entry->wait = std::move(wait);
    // This may be a nested routine, so the scheduler must resume this frame and not the root.
    entry->current = h;
}
} // namespace detail

namespace {
detail::WaitAwaiter makeWait(RoutineWait::Kind kind, double until = 0) {
    RoutineWait w;
    w.kind = kind;
    w.until = until;
    w.frame = Time::frameCount();
    return detail::WaitAwaiter{std::move(w)};
}
} // namespace

detail::WaitAwaiter nextFrame() { return makeWait(RoutineWait::Kind::NextFrame); }
detail::WaitAwaiter endOfFrame() { return makeWait(RoutineWait::Kind::EndOfFrame); }
// The deadline is fixed when the wait is made: 2.5 seconds requested at time 10 end at 12.5.
detail::WaitAwaiter seconds(float s) { return makeWait(RoutineWait::Kind::ScaledTime, Time::time() + s); }
detail::WaitAwaiter realSeconds(float s) {
    return makeWait(RoutineWait::Kind::RealTime, Time::realtimeSinceStartup() + s);
}
detail::WaitAwaiter until(std::function<bool()> condition) {
    auto w = makeWait(RoutineWait::Kind::Predicate);
    w.wait.predicate = std::move(condition);
    return w;
}

} // namespace vr

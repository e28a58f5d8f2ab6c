#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace vr {

class Component;
struct RoutineEntry;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, ScaledTime, RealTime, Predicate };
    Kind kind = Kind::NextFrame;
    double until = 0;      // ScaledTime / RealTime: resume once the clock reaches this
    long long frame = 0;   // NextFrame: resume in a frame after this one
    std::function<bool()> predicate;
};

// A routine: a coroutine that runs across frames. `co_await` one of the waits below, or
// another Routine (which runs to its end first).
class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        bool failed = false;

        // At the end, hand control back to an awaiting parent routine, if any.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

    // Awaiting a nested routine: it starts at once and the caller resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// One running routine tree, owned by the scheduler.
struct RoutineEntry {
    Routine::Handle root;
    std::coroutine_handle<> current; // innermost routine that is suspended
    Component* owner = nullptr;
    RoutineWait wait;
    bool done = false;
    bool stopped = false;
    unsigned long long serial = 0;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits. Scaled seconds follow the time scale (0 pauses them); real seconds do not.
detail::WaitAwaiter nextFrame();
detail::WaitAwaiter endOfFrame();
detail::WaitAwaiter seconds(float s);
detail::WaitAwaiter realSeconds(float s);
detail::WaitAwaiter until(std::function<bool()> condition);

} // namespace vr

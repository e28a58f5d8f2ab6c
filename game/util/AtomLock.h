#pragma once
#include <atomic>
#include <functional>

// A spin lock for short list operations shared between threads. Not re-entrant: never hold it
// around a callback that might take it again. Lock()/UnLock() also answer to lock()/unlock(),
// so std::lock_guard works.
class AtomLock {
public:
    constexpr AtomLock() = default;
    AtomLock(const AtomLock&) = delete;
    AtomLock& operator=(const AtomLock&) = delete;

    void Lock();
    void UnLock();
    // Runs `action` (if any) under the lock; the lock is released whether or not it throws,
    // and a failure reaches the caller.
    void DoAction(const std::function<void()>& action);

    void lock() { Lock(); }
    void unlock() { UnLock(); }

private:
    std::atomic<int> m_Value{0};
};

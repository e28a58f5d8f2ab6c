#include "game/util/AtomLock.h"

#include <mutex>
#include <thread>

void AtomLock::Lock() {
    while (m_Value.exchange(1, std::memory_order_acquire) != 0) {
        // Read-only spin first so waiting threads do not fight over the cache line.
        while (m_Value.load(std::memory_order_relaxed) != 0) std::this_thread::yield();
    }
}

void AtomLock::UnLock() { m_Value.store(0, std::memory_order_release); }

void AtomLock::DoAction(const std::function<void()>& action) {
    std::lock_guard guard(*this);
    if (action) action();
}

#pragma once
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/util/AtomLock.h"

// Main-thread dispatch: any thread posts a callback, the main thread runs it in the next
// frame, in posting order. Posting never touches the scene: callbacks wait in a locked list,
// and the dispatcher object ("EngineThread", persistent and hidden) is only ever created on
// the main thread (by Init, by a post from the main thread, or by EngineThreadPump when a
// worker posted before it existed).
class EngineThread : public vr::Component {
    VR_COMPONENT(EngineThread, vr::Component)
public:
    EngineThread() = default;
    EngineThread(const EngineThread& other) : vr::Component(other) {}

    // Main thread: creates the dispatcher when there is none.
    static void Init();
    static EngineThread* instance() { return _instance.get(); }
    // Any thread.
    static void PostAction(std::function<void()> action);
    // Any thread; an empty action is ignored.
    void AddAction(std::function<void()> action) { Enqueue(std::move(action)); }

    // The thread that runs the engine (set by EngineThreadPump when an engine starts).
    static void SetMainThread(std::thread::id id) { s_MainThread.store(id); }
    static bool OnMainThread() { return s_MainThread.load() == std::this_thread::get_id(); }
    static bool HasPending();
    // Drops posts that never ran (their run has ended).
    static void DropPending();

protected:
    void update() override;

private:
    static void Enqueue(std::function<void()> action);

    static inline vr::Handle<EngineThread> _instance;
    static inline AtomLock m_Lock;
    static inline std::vector<std::function<void()>> actionList; // under m_Lock
    static inline std::atomic<std::thread::id> s_MainThread{};
};

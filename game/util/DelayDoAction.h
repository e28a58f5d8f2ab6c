#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/util/AtomLock.h"

// A millisecond timer queue served by a worker thread of its own; the actions run on that
// worker (post to EngineThread to touch the game). The worker lives only while tasks are
// pending. Due times use the monotonic clock, so changing the wall clock moves no timer.
class DelayDoAction {
public:
    using Clock = std::chrono::steady_clock;
    static_assert(Clock::is_steady, "due times must not follow the wall clock");

    class TimerAction {
    public:
        TimerAction(std::function<void()> action, int delayMiniSeconds);

        bool canceled() const { return m_Canceled.load(); }
        // The worker drops it without running it; callable from any thread.
        void Cancel() { m_Canceled.store(true); }
        bool CheckTimeToRun(Clock::time_point now) const { return now >= DueTime(); }
        Clock::time_point StartTime() const { return m_StartTicks; }
        Clock::time_point DueTime() const { return m_StartTicks + std::chrono::milliseconds(m_DelayMiniSeconds); }
        void Run();

    private:
        std::atomic<bool> m_Canceled{false};
        std::function<void()> m_Action;
        int m_DelayMiniSeconds;
        Clock::time_point m_StartTicks;
    };

    static DelayDoAction& Instance();
    DelayDoAction(const DelayDoAction&) = delete;
    ~DelayDoAction();

    // Queues `action` to run on the worker `miniSeconds` from now. Throws std::invalid_argument
    // ("ExTimer the action add can not be null", "ExTimer the miniSeconds {0} <= 0") and queues
    // nothing for bad arguments.
    std::shared_ptr<TimerAction> Add(std::function<void()> action, int miniSeconds);

    // The worker's sleep between passes, in milliseconds (at least 1).
    int Interval() const { return m_Interval.load(); }
    void SetInterval(int miniSeconds);
    bool Running() const { return m_Running.load(); }

private:
    DelayDoAction() = default;
    void WorkerLoop();
    // Takes in handed-over tasks; false (and the worker ends) when there is nothing left.
    bool TakeInTasks();
    void RunDueTasks();
    // False when the queue is being torn down.
    bool Sleep();

    std::atomic<bool> m_Running{false};
    std::atomic<int> m_Interval{100};
    AtomLock m_Lock;
    std::vector<std::shared_ptr<TimerAction>> m_Tasks;         // worker only
    std::vector<std::shared_ptr<TimerAction>> m_TasksWaitToAdd; // under m_Lock
    std::thread m_Worker;                                       // under m_Lock
    std::mutex m_SleepMutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false; // under m_SleepMutex
};

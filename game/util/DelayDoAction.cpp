/*
 * Callers put timers in a waiting list, and one worker thread moves them to its own list, runs
 * those due, then sleeps for the interval. Add starts a worker when none is running, and the
 * worker clears the running flag once both lists are empty. The spin lock covers the hand-over and
 * the thread handle, while the sleep mutex guards the stop flag.
 */
#include "game/util/DelayDoAction.h"

#include <stdexcept>

#include "engine/core/Guard.h"
#include "game/util/StringFormat.h"

DelayDoAction::TimerAction::TimerAction(std::function<void()> action, int delayMiniSeconds)
    : m_Action(std::move(action)), m_DelayMiniSeconds(delayMiniSeconds), m_StartTicks(Clock::now()) {}

void DelayDoAction::TimerAction::Run() {
    if (m_Action) m_Action();
}

DelayDoAction& DelayDoAction::Instance() {
    static DelayDoAction queue;
    return queue;
}

DelayDoAction::~DelayDoAction() {
    {
        std::lock_guard lock(m_SleepMutex);
        // Set under the sleep mutex so the worker cannot miss the notification between testing the
        // flag and starting to wait.
        m_Stopping = true;
    }
    m_Wake.notify_all();
    std::thread worker;
    {
        std::lock_guard lock(m_Lock);
        // Moved out so that the join happens without m_Lock, which the worker may still need in
        // TakeInTasks.
        worker = std::move(m_Worker);
    }
    if (worker.joinable()) worker.join();
}

void DelayDoAction::SetInterval(int miniSeconds) { m_Interval.store(miniSeconds < 1 ? 1 : miniSeconds); }

std::shared_ptr<DelayDoAction::TimerAction> DelayDoAction::Add(std::function<void()> action, int miniSeconds) {
    if (!action) throw std::invalid_argument("ExTimer the action add can not be null");
    if (miniSeconds <= 0) throw std::invalid_argument(StringFormat::Format("ExTimer the miniSeconds {0} <= 0", miniSeconds));
    auto task = std::make_shared<TimerAction>(std::move(action), miniSeconds);
    std::thread finished;
    {
        std::lock_guard lock(m_Lock);
        m_TasksWaitToAdd.push_back(task);
        if (!m_Running.load()) {
            m_Running.store(true);
            // The last worker has left its loop (it cleared m_Running under this lock).
            finished = std::move(m_Worker);
            m_Worker = std::thread([this] { WorkerLoop(); });
        }
    }
    // Destroying a std::thread that is still joinable terminates the program, so the old handle is
    // joined even though its loop has ended.
    if (finished.joinable()) finished.join();
    return task;
}

bool DelayDoAction::TakeInTasks() {
    std::lock_guard lock(m_Lock);
    m_Tasks.insert(m_Tasks.end(), m_TasksWaitToAdd.begin(), m_TasksWaitToAdd.end());
    m_TasksWaitToAdd.clear();
    // Checked under the same lock Add hands over with, so a task added now is either taken in
    // here or starts a new worker.
    if (m_Tasks.empty()) m_Running.store(false);
    return !m_Tasks.empty();
}

void DelayDoAction::RunDueTasks() {
    const Clock::time_point now = Clock::now();
    size_t i = 0;
    while (i < m_Tasks.size()) {
        const std::shared_ptr<TimerAction> task = m_Tasks[i];
        if (!task->canceled() && !task->CheckTimeToRun(now)) {
            ++i;
            continue;
        }
        // Removed before it runs, and i stays put because the next task slides into this slot; the
        // local shared_ptr keeps the task alive.
        m_Tasks.erase(m_Tasks.begin() + static_cast<std::ptrdiff_t>(i));
        // A failing action is logged; the worker and the other timers carry on.
        if (!task->canceled()) vr::guarded("DelayDoAction timer", [&] { task->Run(); });
    }
}

bool DelayDoAction::Sleep() {
    std::unique_lock lock(m_SleepMutex);
    // Due times are checked only between sleeps: at an interval of 100 ms, a 250 ms timer that
    // started the worker runs at about 300 ms.
    return !m_Wake.wait_for(lock, std::chrono::milliseconds(m_Interval.load()), [this] { return m_Stopping; });
}

void DelayDoAction::WorkerLoop() {
    while (TakeInTasks()) {
        RunDueTasks();
        if (!Sleep()) return;
    }
}

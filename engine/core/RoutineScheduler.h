#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace vr {

class Component;
struct TimeState;

// Runs the routines of the scene. Waits are checked once per frame: time and frame waits in
// step 4, end-of-frame waits in step 7.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine, const TimeState& time);
    void stop(unsigned long long serial);
    void stopAll(const Component* owner);
    bool running(unsigned long long serial) const;
    void tick(const TimeState& time, bool endOfFrame);
    size_t count() const { return entries_.size(); }

private:
    bool due(const RoutineEntry& e, const TimeState& time, bool endOfFrame) const;
    void resume(RoutineEntry& e);
    void finish(RoutineEntry& e);
    void sweep();

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    unsigned long long nextSerial_ = 1;
    bool needsSweep_ = false;
};

} // namespace vr

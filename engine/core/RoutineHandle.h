#pragma once

namespace vr {

// A started routine, for stopping it later. Empty once the routine ended or was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class Component;
    friend class RoutineScheduler;
    unsigned long long serial_ = 0;
};

} // namespace vr

#pragma once
#include <functional>

// One pending call of a DoActionDelay: due once `duration` seconds of real time have passed
// since `beginTime` (real seconds since start-up; double so long sessions keep their precision).
struct DelayActionStruct {
    double beginTime = 0;
    float duration = 0;
    std::function<void()> action;
};

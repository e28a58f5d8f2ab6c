#pragma once
#include <functional>

// Runs an action again and again at random intervals in [minInterval, maxInterval], on the
// owner's clock: the owner calls Update with its current time. Main thread only.
class RandomTimeAction {
public:
    RandomTimeAction(float minInterval, float maxInterval, float initInterval, std::function<void()> action, float curTime);

    void Update(float curTime);
    float CurInterval() const { return m_CurInterval; }

    float minInterval;
    float maxInterval;

private:
    float NextInterval() const;

    float m_CurInterval;
    float m_LastDoActionTime;
    std::function<void()> m_Action;
};

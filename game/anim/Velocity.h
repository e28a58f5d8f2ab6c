#pragma once
#include "engine/core/Math.h"

// A force as ZTranslateAnim keeps it: a direction, the current speed and what it loses per
// physics step, plus an extra speed for the next step only.
class Velocity {
public:
    Velocity() = default;
    // Normalises `dir`; loses 1 per step.
    Velocity(const vr::Vector3& dir, float v);
    // Keeps `dir` as given and remembers `v` as the original speed.
    Velocity(const vr::Vector3& dir, float v, float atten);

    void Atten() { v -= atten; }
    // Unit length, or zero for a zero vector (never NaN).
    static vr::Vector3 Normalized(const vr::Vector3& v);
    float originalV() const { return m_OriginalV; }
    float tempValue() const { return m_TempValue; }
    void setTempValue(float value) { m_TempValue = value; }

    vr::Vector3 dir{0.f};
    float v = 0;
    float atten = 1;

private:
    float m_OriginalV = 0;
    float m_TempValue = 0;
};

#pragma once

namespace vr {

// The engine's clocks. Scaled time follows the time scale; real time does not (headless runs
// derive it from the frame count so every run is the same). Inside a fixed step, deltaTime()
// is the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();          // scaled seconds since start
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    static long long frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double realTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.f / 60.f;
    double fixedAccumulator = 0;
    long long frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

} // namespace vr

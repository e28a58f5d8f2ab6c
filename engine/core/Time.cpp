/*
 * Gives static access to the clock values in the current engine's TimeState. The engine is looked
 * up again on every call, so nothing is cached here. With no engine, setters do nothing and
 * getters return fixed values: 0 for times and counts, 1 for the scale, 1/60 and 60 for the rates.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace vr {
namespace {
TimeState* state() {
    Engine* e = Engine::tryCurrent();
    return e ? &e->time() : nullptr;
}
} // namespace

float Time::deltaTime() {
    auto* t = state();
    if (!t) return 0;
    return t->inFixedStep ? t->fixedDeltaTime : t->deltaTime;
}
float Time::unscaledDeltaTime() { return state() ? state()->unscaledDeltaTime : 0; }
double Time::time() { return state() ? state()->time : 0; }
double Time::realtimeSinceStartup() { return state() ? state()->realTime : 0; }
float Time::timeScale() { return state() ? state()->timeScale : 1; }
void Time::setTimeScale(float scale) {
    if (auto* t = state()) t->timeScale = scale < 0 ? 0 : scale;
}
float Time::fixedDeltaTime() { return state() ? state()->fixedDeltaTime : 1.f / 60.f; }
void Time::setFixedDeltaTime(float step) {
    // A step of zero or less is ignored and the old one kept, whereas a negative time scale is
    // stored as 0.
    if (auto* t = state(); t && step > 0) t->fixedDeltaTime = step;
}
long long Time::frameCount() { return state() ? state()->frameCount : 0; }
int Time::targetFrameRate() { return state() ? state()->targetFrameRate : 60; }
void Time::setTargetFrameRate(int fps) {
    if (auto* t = state()) t->targetFrameRate = fps;
}

} // namespace vr

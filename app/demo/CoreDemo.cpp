/*
 * Starts three kinds of timed work from one start() call, namely a routine, a delayed action and a
 * repeating invoke, and lets each add to its own counter in the run report.
 */
#include "app/demo/CoreDemo.h"

#include "engine/core/Engine.h"
#include "engine/platform/PrefStore.h"
#include "game/util/DoActionDelay.h"

VR_REGISTER_COMPONENT(CoreDemo);

void CoreDemo::Describe(vr::TypeBuilder<CoreDemo>& t) {
    t.field("steps", &CoreDemo::steps)
        .field("stepSeconds", &CoreDemo::stepSeconds)
        .field("delaySeconds", &CoreDemo::delaySeconds)
        .field("counterKey", &CoreDemo::counterKey)
        .method("Pulse", &CoreDemo::Pulse);
}

void CoreDemo::addToReport(const char* key, int amount) {
    auto& report = vr::Engine::current().report();
    // A key not yet in the report reads as 0, so its first call stores just the amount.
    report[key] = report.value(key, 0) + amount;
}

void CoreDemo::start() {
    auto& prefs = vr::PrefStore::instance();
    const int runs = prefs.getInt(counterKey) + 1;
    prefs.setInt(counterKey, runs);
    vr::Engine::current().report()[counterKey] = runs;

    startRoutine(Walk());
    // The delayed action keeps a handle and tests it when it fires, since the component may be
    // gone by then.
    vr::Handle<CoreDemo> self(this);
    DoActionDelay::DelayAction(delaySeconds, [self] {
        if (self) self->addToReport("delayedActions");
    });
    invoke("Pulse", 1.f, 0.5f);
}

vr::Routine CoreDemo::Walk() {
    for (int i = 0; i < steps; ++i) {
        addToReport("routineSteps");
        transform().translate({0, 0, 1});
        co_await vr::seconds(stepSeconds);
    }
}

void CoreDemo::Pulse() { addToReport("invokes"); }

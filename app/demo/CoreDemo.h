#pragma once
#include "engine/core/Component.h"

// Shows the engine core at work in a headless run: a routine stepping on scaled time, delayed
// actions on real time, a repeating invoke, and a run counter kept in the preference store.
class CoreDemo : public vr::Component {
    VR_COMPONENT(CoreDemo, vr::Component)
public:
    int steps = 5;            // routine steps to take
    float stepSeconds = 0.25f;
    float delaySeconds = 0.5f;
    std::string counterKey = "DemoRuns";

    static void Describe(vr::TypeBuilder<CoreDemo>& t);
    void Pulse();

protected:
    void start() override;

private:
    vr::Routine Walk();
    void addToReport(const char* key, int amount = 1);
};

#pragma once
#include "engine/core/EngineSystem.h"

// Ties EngineThread to each engine: records the engine's thread as the main thread, creates
// the dispatcher at the start of a frame when a worker posted before it existed, and drops
// posts that never ran when the engine goes.
class EngineThreadPump : public vr::EngineSystem {
public:
    EngineThreadPump();
    ~EngineThreadPump() override;
    void onInput() override;
};

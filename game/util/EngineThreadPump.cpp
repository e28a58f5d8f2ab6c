/*
 * Registers a system whose lifetime brackets EngineThread's static state: the constructor sets the
 * main thread id, and the destructor empties the queue and clears the id.
 */
#include "game/util/EngineThreadPump.h"

#include <thread>

#include "game/util/EngineThread.h"

namespace {
constexpr int kEngineThreadPumpOrder = 50;

[[maybe_unused]] const bool registered =
    vr::SystemRegistry::add(kEngineThreadPumpOrder, [](vr::Engine&) { return std::make_unique<EngineThreadPump>(); });
} // namespace

EngineThreadPump::EngineThreadPump() { EngineThread::SetMainThread(std::this_thread::get_id()); }

EngineThreadPump::~EngineThreadPump() {
    EngineThread::DropPending();
    // A default id matches no running thread, so OnMainThread is false everywhere until another
    // pump is built.
    EngineThread::SetMainThread({});
}

void EngineThreadPump::onInput() {
    if (!EngineThread::instance() && EngineThread::HasPending()) EngineThread::Init();
}

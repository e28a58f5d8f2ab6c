/*
 * Keeps one processor per state id and drives whichever id the caller names on each call.
 * StateProcess compares that id with the last one routed to decide between a plain process step
 * and a full change of state. The processors are owned here and live as long as the routing
 * object.
 */
#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Guard.h"
#include "game/battle/StateProcessor.h"
#include "game/util/GameDebug.h"

// Routes one exclusive state id a frame to its processor. The new state's enter and first
// process run before the old state's exit.
template <class T>
class StateRouting {
public:
    using Processor = StateProcessor<T>;

    // A second registration for the same id is ignored.
    void AddStateProcessor(int stateId, std::unique_ptr<Processor> widgetStateProcessor) {
        // For an id already present, try_emplace leaves the map as it is, and the rejected
        // processor is destroyed with the argument.
        if (widgetStateProcessor) m_StateProcessorDict.try_emplace(stateId, std::move(widgetStateProcessor));
    }
    void StateProcess(T& battleObject, int stateId, const std::any& param = {});

    const std::map<int, std::unique_ptr<Processor>>& processorDict() const { return m_StateProcessorDict; }
    int preState() const { return m_PreState; }

private:
    Processor* Find(int stateId) const {
        auto it = m_StateProcessorDict.find(stateId);
        return it == m_StateProcessorDict.end() ? nullptr : it->second.get();
    }

    std::map<int, std::unique_ptr<Processor>> m_StateProcessorDict;
    // No processor is normally registered under -1, so the first state enters without an exit
    // before it.
    int m_PreState = -1;
};

template <class T>
void StateRouting<T>::StateProcess(T& battleObject, int stateId, const std::any& param) {
    // An unknown id returns before m_PreState changes, so the last valid state stays current and
    // does not enter again when it comes back.
    Processor* processor = Find(stateId);
    if (!processor) {
        GameDebug::LogError("not ContainsKey:" + std::to_string(stateId));
        return;
    }
    const bool changed = stateId != m_PreState;
    if (changed) vr::guarded("State enter", [&] { processor->OnEnter(battleObject, param); });
    vr::guarded("State process", [&] { processor->ActionProcess(battleObject, param); });
    // Going from 2 to 5 runs 5's enter, 5's process, then 2's exit with 5's param; another call
    // with 5 runs process alone.
    if (changed)
        if (Processor* old = Find(m_PreState)) vr::guarded("State exit", [&] { old->OnExit(battleObject, param); });
    // Written last, because the exit lookup above still needs the old id.
    m_PreState = stateId;
}

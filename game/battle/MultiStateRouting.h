#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "game/battle/MultiStateProcessor.h"

// Routes a list of concurrent items (a character's buffs) to processors keyed by the item's
// exact class, once a frame. Items are matched from frame to frame by class, not identity:
// a class gets as many enter calls as it has more items than last frame, and as many exit
// calls as it has fewer.
template <class T>
class MultiStateRouting {
public:
    using Item = std::shared_ptr<T>;
    using Items = std::vector<Item>;
    using Processor = MultiStateProcessor<T>;

    // The first registration for a class stays.
    void AddProcessor(std::type_index type, std::unique_ptr<Processor> processor) {
        if (processor && !GetProcessor(type)) m_Processors.emplace_back(type, std::move(processor));
    }
    template <class Class>
    void AddProcessor(std::unique_ptr<Processor> processor) {
        AddProcessor(typeid(Class), std::move(processor));
    }
    Processor* GetProcessor(std::type_index type) const {
        for (const auto& [key, processor] : m_Processors)
            if (key == type) return processor.get();
        return nullptr;
    }

    // One frame. An item of a class without processor ends the frame's routing there: later
    // items wait, and nothing exits.
    void Process(const Items& actions);

    // What the processors currently present: the items routed last.
    const Items& preBuffs() const { return m_PreBuffs; }

private:
    bool TakeUnmatched(std::type_index type);
    void Halt(const Items& actions, size_t routed);

    std::vector<std::pair<std::type_index, std::unique_ptr<Processor>>> m_Processors;
    Items m_PreBuffs;
    Items m_Unmatched; // this frame's copy of m_PreBuffs, emptied as items are matched
};

template <class T>
void MultiStateRouting<T>::Process(const Items& actions) {
    m_Unmatched.assign(m_PreBuffs.begin(), m_PreBuffs.end());
    // By index, with a local share: a processor may add to the list it is routing.
    for (size_t i = 0; i < actions.size(); ++i) {
        const Item item = actions[i];
        Processor* processor = item ? GetProcessor(typeid(*item)) : nullptr;
        if (!processor) return Halt(actions, i);
        if (!TakeUnmatched(typeid(*item))) vr::guarded("Buff enter", [&] { processor->OnEnter(*item); });
        vr::guarded("Buff process", [&] { processor->BuffProcess(*item); });
    }
    for (const Item& gone : m_Unmatched)
        if (Processor* processor = GetProcessor(typeid(*gone)))
            vr::guarded("Buff exit", [&] { processor->OnExit(*gone); });
    if (!m_PreBuffs.empty() || !actions.empty()) m_PreBuffs.assign(actions.begin(), actions.end());
    m_Unmatched.clear();
}

template <class T>
bool MultiStateRouting<T>::TakeUnmatched(std::type_index type) {
    for (auto it = m_Unmatched.begin(); it != m_Unmatched.end(); ++it)
        if (std::type_index(typeid(**it)) == type) {
            m_Unmatched.erase(it);
            return true;
        }
    return false;
}

// A stop keeps everything shown as shown: the items routed before it (entered or
// continued) and the old ones not matched yet, so none is entered twice and none exits
// without its turn.
template <class T>
void MultiStateRouting<T>::Halt(const Items& actions, size_t routed) {
    m_PreBuffs.assign(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(routed));
    m_PreBuffs.insert(m_PreBuffs.end(), m_Unmatched.begin(), m_Unmatched.end());
    m_Unmatched.clear();
}

#pragma once
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/util/AtomLock.h"
#include "game/util/GameDebug.h"
#include "game/util/TextForm.h"

// A hash map for use from any thread: every operation holds the spin lock for its duration.
// Failures (a duplicate key on Add, a missing key on read) are logged and answered with a
// default; they never reach the caller.
template <class K, class V>
class AtomDictionary {
public:
    int Count() const {
        std::lock_guard lock(m_Lock);
        return static_cast<int>(m_Dictionary.size());
    }

    // A key already present is logged and keeps its old value.
    void Add(const K& key, V value) {
        Guarded([&] {
            if (!m_Dictionary.try_emplace(key, std::move(value)).second)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + TextForm::Of(key));
        });
    }

    bool Remove(const K& key) {
        std::lock_guard lock(m_Lock);
        return m_Dictionary.erase(key) > 0;
    }

    bool TryGetValue(const K& key, V& value) const {
        std::lock_guard lock(m_Lock);
        const auto it = m_Dictionary.find(key);
        value = it == m_Dictionary.end() ? V{} : it->second;
        return it != m_Dictionary.end();
    }

    // The value; a missing key is logged and gives the default value.
    V operator[](const K& key) const {
        V value{};
        Guarded([&] {
            const auto it = m_Dictionary.find(key);
            if (it == m_Dictionary.end())
                throw std::out_of_range("The given key was not present in the dictionary. Key: " + TextForm::Of(key));
            value = it->second;
        });
        return value;
    }

    void Set(const K& key, V value) {
        std::lock_guard lock(m_Lock);
        m_Dictionary.insert_or_assign(key, std::move(value));
    }

    bool ContainsKey(const K& key) const {
        std::lock_guard lock(m_Lock);
        return m_Dictionary.contains(key);
    }

    // A copy taken under the lock (a live view could not be read safely).
    std::vector<V> Values() const {
        std::lock_guard lock(m_Lock);
        std::vector<V> out;
        out.reserve(m_Dictionary.size());
        for (const auto& [key, value] : m_Dictionary) out.push_back(value);
        return out;
    }

    // action(key, value) for a snapshot of the entries, taken under the lock; the action runs
    // outside it, so it may use this dictionary. A failing action is logged and ends the walk.
    void Foreach(const std::function<void(const K&, const V&)>& action) const {
        const auto entries = [&] {
            std::lock_guard lock(m_Lock);
            return std::vector<std::pair<K, V>>(m_Dictionary.begin(), m_Dictionary.end());
        }();
        if (!action) return;
        try {
            for (const auto& [key, value] : entries) action(key, value);
        } catch (const std::exception& e) {
            GameDebug::LogException(e);
        }
    }

private:
    template <class F>
    void Guarded(F&& f) const {
        std::exception_ptr failure;
        {
            std::lock_guard lock(m_Lock);
            try {
                f();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        // Logged after the lock is released: the log's receivers may take their time.
        if (failure) GameDebug::LogException(failure);
    }

    mutable AtomLock m_Lock;
    std::unordered_map<K, V> m_Dictionary;
};

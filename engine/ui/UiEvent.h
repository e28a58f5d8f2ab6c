#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Guard.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace vr {

// A method call set up in a template: `method` of the component named `component` (any
// component that has the method when empty) on `target`, with a fixed argument, or with the
// event's own value when the argument is left out: {"target": {"ref": "Panel"},
// "component": "ResultPanel", "method": "OnNextClick"}.
struct PersistentCall {
    Handle<SceneObject> target;
    std::string component;
    std::string method;
    MethodArg argument;

    static void Describe(RecordBuilder<PersistentCall>& b);
    // False (with one error) when the target, component or method is missing.
    bool invoke(const MethodArg& eventValue) const;
};

// An int, float or string argument; null for none.
template <>
struct FieldCodec<MethodArg> {
    static void read(const Json& j, MethodArg& out, FieldReadContext& ctx);
    static Json write(const MethodArg& v, FieldWriteContext&);
    static void remap(MethodArg&, const RemapTable&) {}
};

namespace detail {
inline MethodArg toMethodArg(bool v) { return int(v); }
inline MethodArg toMethodArg(int v) { return v; }
inline MethodArg toMethodArg(float v) { return v; }
inline MethodArg toMethodArg(const std::string& v) { return v; }
template <class T>
MethodArg toMethodArg(const T&) {
    return {};
}
} // namespace detail

// Listeners added in code plus calls set up in templates. Copies (clones) keep the template
// calls only: code listeners belong to the object that added them.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistentCalls(other.persistentCalls) {}
    UiEvent& operator=(const UiEvent& other) {
        persistentCalls = other.persistentCalls;
        listeners_.clear();
        return *this;
    }

    // Returns an id for removeListener.
    int addListener(std::function<void(Args...)> f) {
        listeners_.push_back({++nextId_, std::move(f)});
        return nextId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Every call guarded: one failing listener does not stop the others.
    void invoke(Args... args) {
        MethodArg value;
        if constexpr (sizeof...(Args) == 1) value = detail::toMethodArg(args...);
        for (const PersistentCall& c : persistentCalls) guarded("UI event call", [&] { c.invoke(value); });
        const auto listeners = listeners_; // listeners may change the list
        for (const Listener& l : listeners) guarded("UI event listener", [&] { l.call(args...); });
    }

    std::vector<PersistentCall> persistentCalls;

private:
    struct Listener {
        int id;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 0;
};

// In templates an event is its list of calls: "onClick": [{...}, ...].
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static void read(const Json& j, UiEvent<Args...>& out, FieldReadContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::read(j, out.persistentCalls, ctx);
    }
    static Json write(const UiEvent<Args...>& v, FieldWriteContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::write(v.persistentCalls, ctx);
    }
    static void remap(UiEvent<Args...>& v, const RemapTable& table) {
        FieldCodec<std::vector<PersistentCall>>::remap(v.persistentCalls, table);
    }
};

} // namespace vr

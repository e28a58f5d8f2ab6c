/*
 * Runs method calls described by data and converts their arguments to and from JSON. invoke
 * resolves the target, then the component type, then calls the method on the first live match
 * only; each lookup that fails logs an error and returns false.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace vr {

void PersistentCall::Describe(RecordBuilder<PersistentCall>& b) {
    b.field("target", &PersistentCall::target)
        .field("component", &PersistentCall::component)
        .field("method", &PersistentCall::method)
        .field("argument", &PersistentCall::argument);
}

bool PersistentCall::invoke(const MethodArg& eventValue) const {
    SceneObject* o = target.get();
    if (!o) {
        Log::error("UI call \"" + method + "\": its target is gone");
        return false;
    }
    const TypeInfo* wanted = component.empty() ? nullptr : TypeRegistry::instance().find(component);
    if (!component.empty() && !wanted) {
        Log::error("UI call \"" + method + "\": unknown component type \"" + component + "\"");
        return false;
    }
    for (auto& c : o->components()) {
        if (c->destroyed()) continue;
        // With a type name, subclasses match too and the method is not checked here; without one,
        // having the method is what selects the component.
        if (wanted ? !c->type().isA(*wanted) : !c->type().findMethod(method)) continue;
        // An empty argument lets the event's own value through.
        const bool fixed = !std::holds_alternative<std::monostate>(argument);
        return c->callMethod(method, fixed ? argument : eventValue);
    }
    Log::error("UI call \"" + method + "\": no " + (component.empty() ? "component with that method" : component) +
               " on \"" + o->name() + "\"");
    return false;
}

// Booleans are stored as ints, so true is written back as 1. An unsupported kind reports an error
// and leaves out unchanged.
void FieldCodec<MethodArg>::read(const Json& j, MethodArg& out, FieldReadContext& ctx) {
    if (j.is_null()) out = std::monostate{};
    else if (j.is_number_integer() || j.is_boolean()) out = j.is_boolean() ? int(j.get<bool>()) : j.get<int>();
    else if (j.is_number()) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else ctx.error("expected an int, float or string argument");
}

Json FieldCodec<MethodArg>::write(const MethodArg& v, FieldWriteContext&) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    // No argument becomes null, which read turns back into the empty state.
    return nullptr;
}

} // namespace vr

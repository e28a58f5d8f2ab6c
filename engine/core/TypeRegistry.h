#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace vr {

class Component;

// Argument of a method called by name (button bindings, animation events, invoke).
using MethodArg = std::variant<std::monostate, int, float, std::string>;

enum HookBits : unsigned {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    // Contact handlers: the physics world calls only the components that have them.
    kHookTriggers = 1u << 3,
    kHookCollisions = 1u << 4,
};

// What the engine knows of a component class: name, base chain, factory, serialised fields,
// callable methods, and which per-frame hooks and contact handlers it overrides (only those are
// scheduled or called).
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory; // empty for abstract classes
    std::function<void*(Component*)> self;                // Component* -> this class's fields
    std::vector<FieldInfo> fields;                        // declared by this class only
    std::map<std::string, std::function<void(Component&, const MethodArg&)>, std::less<>> methods;
    unsigned hooks = 0;

    bool isA(const TypeInfo& other) const;
    const FieldInfo* findField(std::string_view fieldName, const TypeInfo** declaredBy = nullptr) const;
    // Searches this class and its bases.
    const std::function<void(Component&, const MethodArg&)>* findMethod(std::string_view methodName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    TypeInfo& add(std::unique_ptr<TypeInfo> info);
    std::vector<const TypeInfo*> all() const;

private:
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        info_.fields.push_back(makeField<T>(std::move(name), member));
        return *this;
    }
    TypeBuilder& method(std::string name, void (T::*fn)()) {
        info_.methods[std::move(name)] = [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    template <class A>
    TypeBuilder& method(std::string name, void (T::*fn)(A)) {
        using Arg = std::decay_t<A>;
        info_.methods[std::move(name)] = [fn](Component& c, const MethodArg& arg) {
            if (auto* v = std::get_if<Arg>(&arg)) (static_cast<T&>(c).*fn)(*v);
            else (static_cast<T&>(c).*fn)(Arg{});
        };
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
const TypeInfo& typeOf();

namespace detail {
template <class T>
unsigned hookBits();

template <class T>
TypeInfo& registerType() {
    auto info = std::make_unique<TypeInfo>();
    info->name = T::staticTypeName();
    info->type = typeid(T);
    if constexpr (!std::is_same_v<typename T::Base, T>) info->base = &typeOf<typename T::Base>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
    info->hooks = hookBits<T>();
    TypeInfo& stored = TypeRegistry::instance().add(std::move(info));
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
        TypeBuilder<T> builder(stored);
        T::Describe(builder);
    }
    return stored;
}
} // namespace detail

template <class T>
const TypeInfo& typeOf() {
    static const TypeInfo& info = [] () -> const TypeInfo& {
        if (const TypeInfo* known = TypeRegistry::instance().find(typeid(T))) return *known;
        return detail::registerType<T>();
    }();
    return info;
}

} // namespace vr

#define VR_CONCAT_INNER(a, b) a##b
#define VR_CONCAT(a, b) VR_CONCAT_INNER(a, b)

// Put at namespace scope in the class's .cpp so templates can create it by name.
#define VR_REGISTER_COMPONENT(Type) \
    static const bool VR_CONCAT(vrRegistered_, __COUNTER__) = (::vr::typeOf<Type>(), true)

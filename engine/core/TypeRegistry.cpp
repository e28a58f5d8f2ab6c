/*
 * Answers lookups of component classes by name or C++ type, and walks a class's base chain to find
 * its ancestors, fields and methods. byType_ owns the TypeInfo records while byName_ only points
 * into them. typeOf asks find by type first and calls add on a miss, then fills in fields and
 * methods through the reference add returns.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"

namespace vr {

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName, const TypeInfo** declaredBy) const {
    // Nearest class first, so a derived field hides a base field of the same name; declaredBy is
    // left untouched when nothing matches.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) {
                if (declaredBy) *declaredBy = t;
                return &f;
            }
    return nullptr;
}

const std::function<void(Component&, const MethodArg&)>* TypeInfo::findMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(methodName);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, so registrations run by static initialisers in other .cpp files work in
    // whatever order they start.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    // Stays valid after the move below, which hands over ownership without relocating the
    // TypeInfo.
    TypeInfo& stored = *info;
    // Templates name classes by their bare name, so two classes may not share one.
    if (auto it = byName_.find(stored.name); it != byName_.end() && it->second->type != stored.type)
        Log::error("Two component classes are named \"" + stored.name + "\"; templates will make the later one");
    byName_[stored.name] = &stored;
    byType_[stored.type] = std::move(info);
    return stored;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [type, info] : byType_) out.push_back(info.get());
    return out;
}

} // namespace vr

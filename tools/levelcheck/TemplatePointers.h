#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vr {
class Component;
class SceneObject;
} // namespace vr

// JSON pointers into a template file for the objects and fields of the tree built from it.
// Objects that came from a nested template point at the instance that brought them in.
class TemplatePointers {
public:
    TemplatePointers(const nlohmann::json& root, const vr::SceneObject& prototype);

    std::string Of(const vr::SceneObject& object) const;
    // The field as written on the object (".../components/2/value"), else the object.
    std::string Of(const vr::Component& component, std::string_view field) const;

private:
    struct Place {
        std::string pointer;
        const nlohmann::json* node = nullptr; // null below an instance
    };
    void Walk(const nlohmann::json* node, const vr::SceneObject& object, const std::string& pointer);

    std::map<const vr::SceneObject*, Place> m_Places;
};

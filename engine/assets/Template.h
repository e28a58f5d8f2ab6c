#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"

namespace vr {

// A template (".prefab"): a JSON object tree loaded once into an inert prototype and cloned
// on instantiate. Level scenes are templates too.
class Template : public Asset {
public:
    // A copy in the scene: active per the template, under `parent` (a root when null).
    SceneObject* instantiate(Transform* parent = nullptr) const;
    const SceneObject& prototype() const { return *root_; }

    // Builds from JSON text; `source` names the file in error messages. Nothing on error
    // (one error logged, naming the source and the place).
    static std::shared_ptr<Template> fromJson(const std::string& text, const std::string& source);
    // The JSON form of a tree (components with their serialised fields).
    static nlohmann::ordered_json toJson(const SceneObject& root);

private:
    std::unique_ptr<SceneObject> root_;
};

} // namespace vr

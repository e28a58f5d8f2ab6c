#pragma once
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"

// An instance of the template at `path` with its root's T, or nothing (one error naming the
// template) when it is missing or its root has no T; the caller's flow goes on either way.
template <class T>
T* InstantiateWith(std::string_view path, vr::Transform* parent = nullptr) {
    auto prefab = ResourceManager::LoadPrefab<T>(path);
    if (!prefab) {
        GameDebug::LogError("Template \"" + std::string(path) + "\" is missing or has no " + T::staticTypeName());
        return nullptr;
    }
    return prefab->instantiate(parent)->template getComponentDerived<T>();
}

#pragma once
#include <set>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"

// Reports a template the game cannot use, once per path in a run (it is asked for again and
// again, and one line says it all).
inline void ReportMissingTemplate(std::string_view path, const char* needs) {
    static std::set<std::string, std::less<>> reported;
    if (!reported.emplace(path).second) return;
    GameDebug::LogError("Template \"" + std::string(path) + "\" is missing or has no " + needs);
}

// An instance of the template at `path` and the T on its root or below it, or nothing when
// the template is missing or holds no T; the caller's flow goes on either way.
template <class T> T* InstantiateWith(std::string_view path, vr::Transform* parent = nullptr) {
    auto prefab = ResourceManager::LoadPrefab(path);
    if (!prefab || !prefab->prototype().template getComponentInChildren<T, true>(true)) {
        ReportMissingTemplate(path, T::staticTypeName());
        return nullptr;
    }
    return prefab->instantiate(parent)->template getComponentInChildren<T, true>(true);
}

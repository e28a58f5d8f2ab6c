#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace vr {

// The live object tree. Roots are owned here; children by their parents.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    ~Scene();

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // A root by name, or a "root/child/..." path.
    SceneObject* find(std::string_view path) const;

    template <class T, bool Derived = false>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (T* t = r->getComponentInChildren<T, Derived>(includeInactive)) return t;
        return nullptr;
    }
    template <class T, bool Derived = false>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_) {
            auto found = r->getComponentsInChildren<T, Derived>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }

    // Destroys every root that is not persistent (loading another scene).
    void clear(bool keepPersistent = true);
    size_t objectCount() const;

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    void addRoot(std::unique_ptr<SceneObject> root, int index = -1);
    std::unique_ptr<SceneObject> removeRoot(SceneObject* root);

    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace vr

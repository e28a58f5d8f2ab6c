/*
 * Looks up, counts and tears down the trees whose root objects are owned by the unique_ptrs in
 * roots_. Adding or removing a root only moves ownership and touches no hooks; SceneObject does
 * that part around its calls to addRoot and removeRoot. Clearing goes through destroyNow for each
 * root, so components get their shutdown hooks before the memory goes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace vr {

Scene::~Scene() { clear(false); }

SceneObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->destroyed() || r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a path that fails below one root goes on to the next.
        if (SceneObject* found = r->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::clear(bool keepPersistent) {
    // destroyNow edits roots_, so pick the next victim each time.
    for (;;) {
        auto it = std::find_if(roots_.begin(), roots_.end(),
                               [&](auto& r) { return !(keepPersistent && r->persistent()); });
        if (it == roots_.end()) break;
        SceneObject* victim = it->get();
        victim->destroyNow();
        // A root that was not found by detach (should not happen) must still leave the list.
        std::erase_if(roots_, [&](auto& r) { return r.get() == victim; });
    }
}

size_t Scene::objectCount() const {
    size_t n = 0;
    for (auto& r : roots_)
        r->visit(true, [&](const SceneObject&) {
            ++n;
            return true;
        });
    return n;
}

void Scene::addRoot(std::unique_ptr<SceneObject> root, int index) {
    root->parent_ = nullptr;
    // The default index of -1 lands here, as does one past the end: both append.
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(std::move(root));
    else roots_.insert(roots_.begin() + index, std::move(root));
}

std::unique_ptr<SceneObject> Scene::removeRoot(SceneObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

} // namespace vr

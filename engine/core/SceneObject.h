#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace vr {

class Scene;

// A node of the scene: name, active flag, layer, transform, ordered children and components.
// Objects belong to a scene (hooks run) or to a template (inert prototypes that are cloned).
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "GameObject");
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    // A new active object in the current scene, under `parent` when given.
    static SceneObject* create(std::string name, Transform* parent = nullptr);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // Survives loading another scene.
    bool persistent() const { return persistent_; }
    void setPersistent(bool persistent) { persistent_ = persistent; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(std::make_unique<T>()));
    }
    Component* addComponent(const TypeInfo& type);
    Component* addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Exact-class lookups (the game relies on subclasses not matching).
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (const Component& comp = *c; !comp.destroyed() && typeid(comp) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (const Component& comp = *c; !comp.destroyed() && typeid(comp) == typeid(T)) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    // Base-class lookups: T or any subclass.
    template <class T>
    T* getComponentDerived() const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsDerived() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first; inactive objects only when asked.
    template <class T, bool Derived = false>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const SceneObject& o) {
            found = Derived ? o.getComponentDerived<T>() : o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T, bool Derived = false>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const SceneObject& o) {
            auto found = Derived ? o.getComponentsDerived<T>() : o.getComponents<T>();
            out.insert(out.end(), found.begin(), found.end());
            return true;
        });
        return out;
    }
    // Self first, then each ancestor; read live.
    template <class T, bool Derived = false>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = Derived ? o->getComponentDerived<T>() : o->getComponent<T>()) return t;
        return nullptr;
    }

    // Child by name, or a "a/b/c" path below this object.
    SceneObject* findChild(std::string_view path) const;

    // Depth-first walk from this object; stops when f returns false. Skips destroyed objects
    // and, unless asked, inactive ones (with their subtrees).
    template <class F>
    bool visit(bool includeInactive, F&& f) const {
        if (destroyed_ || (!includeInactive && !activeInHierarchy_ && scene_)) return true;
        if (!f(*this)) return false;
        for (auto& c : children_)
            if (!c->visit(includeInactive, f)) return false;
        return true;
    }

    // A deep copy; active, in the scene, under `parent` (a root when null). Keeps the source's
    // local pose when parented, and references inside the copy point at the copy.
    SceneObject* instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;
    // The same copy, not placed in any scene (a prototype).
    std::unique_ptr<SceneObject> cloneDetached() const;

    // Destroyed at the end of the frame; handles read empty at once.
    void destroy();
    // Destroyed now.
    void destroyNow();
    static void destroy(Component* component);
    static void destroyNow(Component* component);

    // Places a detached tree in the scene (as a root, or under `parent`) and runs its hooks.
    static SceneObject* adopt(std::unique_ptr<SceneObject> detached, Transform* parent);
    // Detached prototype building: no hooks run.
    SceneObject* addDetachedChild(std::unique_ptr<SceneObject> child);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;

    void setActiveInHierarchy(bool active);
    void refreshHierarchyActive();
    void enterScene(Scene* scene);
    void awakeTree();
    void activateComponents();
    void deactivateComponents();
    void markDestroyed();
    void runDestroyHooks();
    std::unique_ptr<SceneObject> detachFromParent();
    void cloneInto(SceneObject& copy, RemapTable& table) const;

    Transform transform_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

template <class T>
T* referenceTarget(Object* o) {
    auto* obj = dynamic_cast<SceneObject*>(o);
    if (!obj) return dynamic_cast<T*>(o);
    if constexpr (std::is_same_v<T, SceneObject>) return obj;
    else if constexpr (std::is_same_v<T, Transform>) return &obj->transform();
    else return obj->getComponentDerived<T>();
}

template <class T>
void FieldCodec<Handle<T>>::read(const Json& j, Handle<T>& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    const Json& p = j.is_object() && j.contains("ref") ? j["ref"] : j;
    if (!p.is_string()) {
        ctx.error("expected an object reference {\"ref\": path}");
        return;
    }
    Handle<T>* target = &out;
    ctx.resolveObject(p.get<std::string>(), [target](Object* o) { *target = Handle<T>(referenceTarget<T>(o)); });
}

template <class T>
Json FieldCodec<Handle<T>>::write(const Handle<T>& h, FieldWriteContext& ctx) {
    T* t = h.get();
    if (!t) return nullptr;
    const Object* obj = t;
    if constexpr (std::is_base_of_v<Component, T>) obj = t->gameObject();
    else if constexpr (std::is_same_v<T, Transform>) obj = t->gameObject();
    const auto path = ctx.objectPath(obj);
    if (!path) return nullptr;
    return Json{{"ref", *path}};
}

} // namespace vr

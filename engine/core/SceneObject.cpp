/*
 * Builds, activates, copies and destroys the object tree and calls the component hooks along the
 * way. A tree enters a scene through adopt, which links it, settles the active flags and then
 * wakes it from the top down. Later flag changes pass through refreshHierarchyActive to the
 * activate and deactivate helpers. Destruction first flags the whole subtree, then runs the
 * closing hooks bottom-up and frees the object. Owning pointers sit in the parent's children_ or
 * the scene's roots, while parent_ and scene_ are plain back pointers.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

namespace vr {

SceneObject::SceneObject(std::string name) : transform_(*this) { setName(std::move(name)); }

SceneObject::~SceneObject() {
    // Children first, then components, each while the object is still whole.
    children_.clear();
    components_.clear();
}

SceneObject* SceneObject::create(std::string name, Transform* parent) {
    return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

// Links come first, then pose, active flags and scene pointers, and hooks last, so awake sees a
// finished tree. Under a parent that has no scene the tree stays inert.
SceneObject* SceneObject::adopt(std::unique_ptr<SceneObject> detached, Transform* parent) {
    SceneObject* obj = detached.get();
    Scene* scene = nullptr;
    if (parent) {
        SceneObject* p = parent->gameObject();
        obj->parent_ = p;
        scene = p->scene_;
        p->children_.push_back(std::move(detached));
    } else {
        scene = &Engine::current().scene();
        scene->addRoot(std::move(detached));
    }
    // invalidate returns at once on a dirty node, so the flag is cleared to make it reach
    // descendants with cached world matrices.
    obj->transform_.dirty_ = false;
    obj->transform_.invalidate();
    obj->activeInHierarchy_ = obj->activeSelf_ && (!obj->parent_ || obj->parent_->activeInHierarchy_);
    obj->enterScene(scene);
    if (scene) obj->awakeTree();
    return obj;
}

SceneObject* SceneObject::addDetachedChild(std::unique_ptr<SceneObject> child) {
    SceneObject* c = child.get();
    c->parent_ = this;
    children_.push_back(std::move(child));
    c->refreshHierarchyActive();
    c->transform_.dirty_ = false;
    c->transform_.invalidate();
    return c;
}

// Fills in scene_ and the active flags downwards without calling hooks. Each child's flag is
// computed from this object's, so the caller must have set activeInHierarchy_ already.
void SceneObject::enterScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) {
        c->activeInHierarchy_ = c->activeSelf_ && activeInHierarchy_;
        c->enterScene(scene);
    }
}

void SceneObject::awakeTree() {
    if (!activeInHierarchy_ || destroyed_) return;
    activateComponents();
    // Hooks may add children and reallocate the vector, which would break iterators. The index
    // with a fresh size() copes with that and also reaches the added ones.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->awakeTree();
}

// Runs awake once in a component's life and onEnable on each activation. Both flags are set before
// their hook is called, so a hook that leads back here cannot trigger itself again.
void SceneObject::activateComponents() {
    Engine& engine = Engine::current();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            engine.scheduleComponent(c);
            guarded([c] { return c->describe() + " awake"; }, [c] { c->awake(); });
        }
        if (!activeInHierarchy_ || destroyed_) return; // awake deactivated or destroyed us
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
            c->enabledCalled_ = true;
            guarded([c] { return c->describe() + " onEnable"; }, [c] { c->onEnable(); });
        }
    }
}

void SceneObject::deactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            guarded([c] { return c->describe() + " onDisable"; }, [c] { c->onDisable(); });
        }
        // Routines stop even on a component that was not enabled.
        c->stopAllRoutines();
    }
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchyActive();
}

// Hooks run only when the effective state flips. Under an inactive parent, setActive(false) on a
// child changes activeSelf_ alone: the effective value was false and stays false.
void SceneObject::refreshHierarchyActive() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) setActiveInHierarchy(now);
}

void SceneObject::setActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    if (scene_ && !destroyed_) {
        if (active) activateComponents();
        else deactivateComponents();
    }
    // Going through refreshHierarchyActive lets a child with activeSelf_ false keep its whole
    // branch off when this object turns on.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshHierarchyActive();
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (!type.factory) {
        Log::error("Cannot add component \"" + type.name + "\": it is abstract");
        return nullptr;
    }
    return addComponent(type.factory());
}

Component* SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // In a detached or inactive object the component is only stored; activateComponents wakes it
    // later, as awoken_ is still false.
    if (scene_ && activeInHierarchy_ && !destroyed_) {
        c->awoken_ = true;
        Engine::current().scheduleComponent(c);
        guarded([c] { return c->describe() + " awake"; }, [c] { c->awake(); });
        // awake can change all of these. If it turns the object off and on again,
        // activateComponents has already called onEnable, and enabledCalled_ prevents a second
        // call.
        if (c->enabled_ && activeInHierarchy_ && !c->destroyed_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            guarded([c] { return c->describe() + " onEnable"; }, [c] { c->onEnable(); });
        }
    }
    return c;
}

// Takes the first live child with a matching name at each level and does not back up: if two
// children are called "a" and only the second has "b", "a/b" gives null. An empty path gives this
// object.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : at->children_)
            if (!c->destroyed_ && c->name() == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

// Works in two passes, because a field may refer to an object that is copied later. cloneInto
// fills the table for the whole tree before the first field is remapped.
std::unique_ptr<SceneObject> SceneObject::cloneDetached() const {
    auto copy = std::make_unique<SceneObject>(name());
    RemapTable table;
    cloneInto(*copy, table);
    // Serialised references inside the copied tree now point at the copies.
    copy->visit(true, [&](const SceneObject& o) {
        for (auto& c : o.components_)
            for (const TypeInfo* t = &c->type(); t; t = t->base)
                for (auto& f : t->fields) f.remap(t->self(c.get()), table);
        return true;
    });
    copy->refreshHierarchyActive();
    return copy;
}

void SceneObject::cloneInto(SceneObject& copy, RemapTable& table) const {
    copy.activeSelf_ = activeSelf_;
    copy.activeInHierarchy_ = activeSelf_ && (!copy.parent_ || copy.parent_->activeInHierarchy_);
    copy.layer_ = layer_;
    copy.transform_.copyLocalPose(transform_);
    // Objects, transforms and components are entered under the source's ids, so a reference to any
    // of the three can be redirected.
    table.add(id(), &copy);
    table.add(transform_.id(), &copy.transform_);
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        auto cc = c->cloneComponent();
        cc->owner_ = &copy;
        table.add(c->id(), cc.get());
        copy.components_.push_back(std::move(cc));
    }
    for (auto& child : children_) {
        if (child->destroyed_) continue;
        auto cc = std::make_unique<SceneObject>(child->name());
        // Must be set before the recursion, which reads the parent's active flag through it.
        cc->parent_ = &copy;
        child->cloneInto(*cc, table);
        copy.children_.push_back(std::move(cc));
    }
}

SceneObject* SceneObject::instantiate(Transform* parent, bool worldPositionStays) const {
    auto copy = cloneDetached();
    const bool inScene = scene_ != nullptr;
    // The copied pose is relative to the source's parent, which a root copy lacks. A source at
    // local (1,0,0) under an unrotated, unscaled parent at (5,0,0) yields a root at (6,0,0). Scale
    // stays the local one.
    if (!parent && inScene) copy->transform_.setPositionAndRotation(transform_.position(), transform_.rotation());
    SceneObject* placed = nullptr;
    if (parent && worldPositionStays && inScene) {
        // Read before adopt, because the copy's awake hooks may move the source.
        const Vector3 p = transform_.position();
        const Quaternion r = transform_.rotation();
        placed = adopt(std::move(copy), parent);
        placed->transform_.setPositionAndRotation(p, r);
    } else {
        placed = adopt(std::move(copy), parent);
    }
    return placed;
}

// Flags the subtree and takes its components off the engine's schedule, but leaves onDisable and
// onDestroy to runDestroyHooks. Parts already flagged are not retired twice.
void SceneObject::markDestroyed() {
    destroyed_ = true;
    retire();
    transform_.retire();
    Engine* engine = Engine::tryCurrent();
    for (auto& c : components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            c->retire();
        }
        c->stopAllRoutines();
        if (engine) engine->unscheduleComponent(c.get());
    }
    for (auto& child : children_)
        if (!child->destroyed_) child->markDestroyed();
}

// Children finish before their parent. onDisable goes only to components whose onEnable ran, and
// onDestroy only to those that were awoken.
void SceneObject::runDestroyHooks() {
    for (auto& child : children_) child->runDestroyHooks();
    for (auto& owned : components_) {
        Component* c = owned.get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            guarded([c] { return c->describe() + " onDisable"; }, [c] { c->onDisable(); });
        }
        if (c->awoken_) {
            c->awoken_ = false; // onDestroy once
            guarded([c] { return c->describe() + " onDestroy"; }, [c] { c->onDestroy(); });
        }
    }
}

// Hands the owning pointer to the caller, who decides whether the object moves or dies. The result
// is null for a detached root, whose owner is elsewhere. scene_ is left as it was.
std::unique_ptr<SceneObject> SceneObject::detachFromParent() {
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& o) { return o.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
        parent_ = nullptr;
    } else if (scene_) {
        self = scene_->removeRoot(this);
    }
    return self;
}

void SceneObject::destroy() {
    if (destroyed_) return;
    markDestroyed();
    // A detached object is flagged but not queued; its owner's unique_ptr frees it.
    if (Engine* engine = Engine::tryCurrent(); engine && scene_) engine->deferDestroy(this);
}

void SceneObject::destroyNow() {
    if (!destroyed_) markDestroyed();
    Engine* engine = Engine::tryCurrent();
    // An earlier destroy() may have queued this raw pointer, so the engine must drop it before the
    // memory is freed.
    if (engine) engine->forgetDying(this);
    if (scene_) runDestroyHooks();
    auto self = detachFromParent();
    // self (if owned by a parent or the scene) is freed here; a detached root belongs to its
    // owner's unique_ptr and is freed by it.
}

void SceneObject::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    component->retire();
    component->stopAllRoutines();
    if (Engine* engine = Engine::tryCurrent()) {
        engine->unscheduleComponent(component);
        engine->deferDestroy(component);
    }
}

void SceneObject::destroyNow(Component* component) {
    if (!component) return;
    SceneObject* owner = component->owner_;
    // destroy also queues the component, so forgetDying has to come after it.
    if (!component->destroyed_) destroy(component);
    if (Engine* engine = Engine::tryCurrent()) engine->forgetDying(component);
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        guarded([component] { return component->describe() + " onDisable"; }, [component] { component->onDisable(); });
    }
    if (component->awoken_) {
        component->awoken_ = false;
        guarded([component] { return component->describe() + " onDestroy"; }, [component] { component->onDestroy(); });
    }
    // Erasing frees the component, so this must stay the last use of it.
    if (owner)
        std::erase_if(owner->components_, [&](auto& c) { return c.get() == component; });
}

} // namespace vr

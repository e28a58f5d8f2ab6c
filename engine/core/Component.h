#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeRegistry.h"

namespace vr {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to one scene object. Hooks run only while the component is enabled and
// its object is active in the hierarchy; the engine schedules only the per-frame hooks a class
// overrides.
class Component : public Object {
public:
    using Base = Component;
    static const char* staticTypeName() { return "Component"; }
    static unsigned vrHookBits() { return 0; }

    Component() = default;
    Component(const Component& other);
    ~Component() override;

    virtual const TypeInfo& type() const = 0;
    virtual std::unique_ptr<Component> cloneComponent() const = 0;

    SceneObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    // "Type on \"object\"", for log lines.
    std::string describe() const;

    // Routines: the first segment runs now; refused (empty handle, error logged) on an
    // inactive object. They die with the component or when its object is deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& routine);
    void stopAllRoutines();

    // Calls a registered method by name after `seconds` of scaled time, optionally repeating.
    void invoke(const std::string& method, float seconds, float repeatRate = 0.f);
    void cancelInvoke(const std::string& method = {});
    bool isInvoking(const std::string& method = {}) const;
    // Calls a registered method now; false (and an error) when the class has none of that name.
    bool callMethod(std::string_view method, const MethodArg& arg = {});

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The app went into the background or was minimised (true), or came back (false).
    virtual void onApplicationPause(bool /*paused*/) {}
    // The game's window lost the player's focus (false: another window is in front) or got it back.
    virtual void onApplicationFocus(bool /*focused*/) {}
    // The run is ending (window closed, frame budget spent): the last chance to save.
    virtual void onApplicationQuit() {}

public:
    // Contacts, delivered to every component of both objects by the physics world.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false; // onEnable ran without a matching onDisable
    int routineCount_ = 0;
    int listIndex_[3] = {-1, -1, -1};
    int startIndex_ = -1;
};

namespace detail {
template <class Update, class Late, class Fixed>
constexpr unsigned hookBitsOf() {
    using Base = void (Component::*)();
    return (std::is_same_v<Update, Base> ? 0u : kHookUpdate) | (std::is_same_v<Late, Base> ? 0u : kHookLateUpdate) |
           (std::is_same_v<Fixed, Base> ? 0u : kHookFixedUpdate);
}
// A class that overrides any trigger (or collision) handler hears those contacts.
template <class TriggerEnter, class TriggerStay, class TriggerExit, class CollisionEnter, class CollisionStay,
          class CollisionExit>
constexpr unsigned contactBitsOf() {
    using Trigger = void (Component::*)(Collider&);
    using Hit = void (Component::*)(const Collision&);
    const bool triggers = !std::is_same_v<TriggerEnter, Trigger> || !std::is_same_v<TriggerStay, Trigger> ||
                          !std::is_same_v<TriggerExit, Trigger>;
    const bool collisions = !std::is_same_v<CollisionEnter, Hit> || !std::is_same_v<CollisionStay, Hit> ||
                            !std::is_same_v<CollisionExit, Hit>;
    return (triggers ? kHookTriggers : 0u) | (collisions ? kHookCollisions : 0u);
}
template <class T>
unsigned hookBits() {
    return T::vrHookBits();
}
} // namespace detail

} // namespace vr

#define VR_COMPONENT_COMMON(Type, BaseType)                                                                  \
public:                                                                                                      \
    using Base = BaseType;                                                                                   \
    static const char* staticTypeName() { return #Type; }                                                    \
    static unsigned vrHookBits() {                                                                           \
        return ::vr::detail::hookBitsOf<decltype(&Type::update), decltype(&Type::lateUpdate),                \
                                        decltype(&Type::fixedUpdate)>() |                                    \
               ::vr::detail::contactBitsOf<decltype(&Type::onTriggerEnter), decltype(&Type::onTriggerStay),  \
                                           decltype(&Type::onTriggerExit), decltype(&Type::onCollisionEnter), \
                                           decltype(&Type::onCollisionStay), decltype(&Type::onCollisionExit)>(); \
    }                                                                                                        \
    const ::vr::TypeInfo& type() const override { return ::vr::typeOf<Type>(); }

// Declares a concrete component class: VR_COMPONENT(PlayerEntity, RoleEntity) at the top of
// the class body. Clones copy the object with its copy constructor.
#define VR_COMPONENT(Type, BaseType)                                                                         \
    VR_COMPONENT_COMMON(Type, BaseType)                                                                      \
    std::unique_ptr<::vr::Component> cloneComponent() const override { return std::make_unique<Type>(*this); } \
                                                                                                             \
private:

#define VR_ABSTRACT_COMPONENT(Type, BaseType) \
    VR_COMPONENT_COMMON(Type, BaseType)       \
                                              \
private:

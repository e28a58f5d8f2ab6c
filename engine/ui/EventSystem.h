#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventHandlers.h"

namespace vr {

// The scene's pointer router (one per scene; a second one is ignored with a warning). Each
// frame it takes the pointer events (mouse and touch from the platform input, or injected by
// tests), raycasts the canvases and sends down / up / click / begin-drag / drag / end-drag
// to the handlers. A drag starts on the first movement of a press that has a drag handler;
// then the press handler gets its up at once and no click follows.
class EventSystem : public Component {
    VR_COMPONENT(EventSystem, Component)
public:
    // The enabled event system of the running engine, or null.
    static EventSystem* current();

    // Queued until the next process() (each frame's input step).
    void injectPointer(const PointerEvent& e);
    void process();
    bool hasQueuedPointers() const { return !queue_.empty(); }

    // Every raycast target under a screen point, topmost first: higher canvases first, then
    // later drawn graphics of the same canvas. Canvas groups that do not block raycasts hide
    // what is below them.
    static std::vector<RaycastResult> raycastAll(Vector2 screenPosition);
    static RaycastResult raycast(Vector2 screenPosition);

    // Polled state. With pointerId omitted, any pointer.
    bool isPointerHeld(int pointerId) const;
    bool isPointerHeld() const { return !held_.empty(); }
    // A pointer went down (up) during the last processed frame.
    bool pointerWentDown() const { return wentDown_; }
    bool pointerWentUp() const { return wentUp_; }
    bool isPointerOverGameObject(int pointerId = kMouseLeft) const;
    // Nothing when that pointer has never been seen.
    const PointerEventData* pointerData(int pointerId) const;

    // The nearest object from `start` upwards with an enabled component implementing H.
    template <class H>
    static SceneObject* handlerFor(SceneObject* start) {
        for (SceneObject* o = start; o; o = o->parent())
            if (hasHandler<H>(*o)) return o;
        return nullptr;
    }
    template <class H>
    static bool hasHandler(const SceneObject& o) {
        for (auto& c : o.components())
            if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // Calls f on every enabled H of `target`; false when it has none.
    template <class H, class F>
    static bool execute(SceneObject* target, F&& f) {
        if (!target) return false;
        bool any = false;
        Handle<SceneObject> keep(target);
        for (size_t i = 0; keep && i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c)) {
                any = true;
                guarded([c] { return c->describe() + " pointer event"; }, [&] { f(*h); });
            }
        }
        return any;
    }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void down(PointerEventData& d);
    void move(PointerEventData& d);
    void up(PointerEventData& d, bool cancelled);
    void hover(PointerEventData& d);
    static void updateRaycast(PointerEventData& d);

    std::vector<PointerEvent> queue_;
    std::map<int, PointerEventData> pointers_;
    std::vector<int> held_;
    bool wentDown_ = false;
    bool wentUp_ = false;
};

} // namespace vr

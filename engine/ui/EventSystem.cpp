/*
 * Turns queued pointer events into enter, exit, down, up, click and drag calls on scene objects.
 * injectPointer() fills the queue and process() drains it, updating the PointerEventData kept per
 * pointer id before it runs hover(), down(), move() or up(). down() raycasts and stores the press
 * and drag targets that move() and up() later act on; up() clears them. held_ lists the ids now
 * pressed and decides whether a move can drag or only hovers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace vr {

EventSystem* EventSystem::current() {
    UiSystem* ui = UiSystem::tryCurrent();
    return ui ? ui->eventSystem() : nullptr;
}

void EventSystem::onEnable() {
    if (auto* ui = UiSystem::tryCurrent()) ui->addEventSystem(this);
}

// Walks pointers_ and not held_, because up() erases from held_ as it goes. Events still queued
// are dropped, not delivered on the next enable.
void EventSystem::onDisable() {
    if (auto* ui = UiSystem::tryCurrent()) ui->removeEventSystem(this);
    // Presses in flight end without clicks.
    for (auto& [id, d] : pointers_)
        if (std::find(held_.begin(), held_.end(), id) != held_.end()) up(d, true);
    held_.clear();
    queue_.clear();
}

namespace {
// Every enabled filter on the graphic's object lets the hit stand.
bool filtersAccept(const Graphic& g, Vector2 screen, const Camera* camera) {
    for (auto& c : g.gameObject()->components()) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* filter = dynamic_cast<RaycastFilter*>(c.get()); filter && !filter->isRaycastLocationValid(screen, camera))
            return false;
    }
    return true;
}
} // namespace

void EventSystem::injectPointer(const PointerEvent& e) { queue_.push_back(e); }

std::vector<RaycastResult> EventSystem::raycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits;
    UiSystem* ui = UiSystem::tryCurrent();
    if (!ui) return hits;
    const std::vector<Canvas*> canvases = ui->sortedCanvases();
    std::vector<int> rank; // canvas position in draw order, per hit
    for (size_t ci = 0; ci < canvases.size(); ++ci) {
        Canvas& canvas = *canvases[ci];
        const Camera* camera = canvas.eventCamera();
        int depth = 0;
        CanvasTraversal::forEachGraphic(canvas, [&](Graphic& g, const std::optional<UiRect>& clip,
                                                     const CanvasGroup::State& group) {
            // Counted before any test, so depth is the graphic's place in the canvas traversal and
            // gaps between hits are normal.
            ++depth;
            if (!g.raycastTarget || !group.blocksRaycasts) return;
            if (clip && !clip->contains(screen)) return;
            RectTransform* rt = g.rectTransform();
            Vector3 world;
            if (!RectTransformUtility::screenPointToWorldPointInRectangle(*rt, screen, camera, world)) return;
            const Vector3 local = g.gameObject()->transform().inverseTransformPoint(world);
            if (!g.hitTest({local.x, local.y})) return;
            if (!filtersAccept(g, screen, camera)) return;
            RaycastResult r;
            r.gameObject = g.gameObject();
            r.graphic = &g;
            r.canvas = &canvas;
            r.camera = camera;
            r.sortingOrder = canvas.effectiveSortingOrder();
            r.depth = depth;
            r.screenPosition = screen;
            r.worldPosition = world;
            hits.push_back(r);
            rank.push_back(int(ci));
        });
    }
    // rank runs parallel to hits, so indices are sorted instead of the hits themselves. With
    // (rank, depth) of (0,1), (0,3) and (1,1) the order becomes 2, 1, 0: the later canvas wins
    // whatever the depth.
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rank[a] != rank[b]) return rank[a] > rank[b];
        return hits[a].depth > hits[b].depth;
    });
    std::vector<RaycastResult> sorted;
    sorted.reserve(hits.size());
    for (size_t i : order) sorted.push_back(hits[i]);
    return sorted;
}

RaycastResult EventSystem::raycast(Vector2 screen) {
    auto all = raycastAll(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

void EventSystem::updateRaycast(PointerEventData& d) { d.pointerCurrentRaycast = raycast(d.position); }

void EventSystem::process() {
    wentDown_ = wentUp_ = false;
    // Handlers may inject more; those wait for the next frame.
    std::vector<PointerEvent> events;
    events.swap(queue_);
    // A handler may destroy this component, so the handle is tested before each event and the loop
    // ends if it is gone.
    Handle<EventSystem> self(this);
    for (const PointerEvent& e : events) {
        if (!self) return;
        PointerEventData& d = pointers_[e.id];
        d.pointerId = e.id;
        d.touch = e.touch;
        d.used = false;
        const bool held = std::find(held_.begin(), held_.end(), e.id) != held_.end();
        // Must be taken before position is overwritten: from (10,10) to (14,10) gives (4,0). A
        // down resets it to zero, as the jump from the last known place is no movement.
        d.delta = e.position - d.position;
        d.position = e.position;
        switch (e.phase) {
        case PointerPhase::Down:
            if (held) up(d, true); // a lost up: end the old press first
            d.delta = Vector2(0.f);
            down(d);
            break;
        case PointerPhase::Move:
            if (held) move(d);
            else hover(d);
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!held) break;
            // A release away from the last known position moves first, so a drag gets its final
            // step before it ends.
            if (d.delta != Vector2(0.f)) move(d);
            up(d, e.phase == PointerPhase::Cancel);
            break;
        }
    }
}

// Compares the old and new hit objects along with their ancestors. Going from C in A/B/C to D in
// A/D exits C and B, then enters D; A holds both and gets no call. With the same object hit again
// only the raycast data is refreshed.
void EventSystem::hover(PointerEventData& d) {
    updateRaycast(d);
    SceneObject* now = d.pointerCurrentRaycast.gameObject.get();
    SceneObject* before = d.pointerEnter.get();
    if (now == before) return;
    // Exit what is no longer under the pointer, enter what newly is (each object once).
    for (SceneObject* o = before; o; o = o->parent()) {
        bool stillIn = false;
        for (SceneObject* n = now; n; n = n->parent())
            if (n == o) stillIn = true;
        if (stillIn) break;
        execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(d); });
    }
    // Set between the two walks: exit handlers still see the old object here, enter handlers the
    // new one.
    d.pointerEnter = now;
    d.enterEventCamera = d.pointerCurrentRaycast.camera;
    for (SceneObject* o = now; o; o = o->parent()) {
        bool wasIn = false;
        for (SceneObject* b = before; b; b = b->parent())
            if (b == o) wasIn = true;
        if (wasIn) break;
        execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(d); });
    }
}

void EventSystem::down(PointerEventData& d) {
    hover(d);
    held_.push_back(d.pointerId);
    wentDown_ = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressEventCamera = d.pointerCurrentRaycast.camera;
    d.eligibleForClick = true;
    d.dragging = false;
    SceneObject* hit = d.pointerCurrentRaycast.gameObject.get();
    // The nearest down handler takes the press. Without one, the nearest click handler is
    // remembered instead, so it can click on release though it gets no down call.
    SceneObject* press = handlerFor<PointerDownHandler>(hit);
    if (press) execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.onPointerDown(d); });
    else press = handlerFor<PointerClickHandler>(hit);
    const double now = Time::realtimeSinceStartup();
    d.clickCount = (press && d.pointerPress.get() == press && now - d.clickTime < 0.3) ? d.clickCount + 1 : 1;
    d.clickTime = now;
    d.pointerPress = press;
    d.rawPointerPress = hit;
    // Looked up apart from the press, so a child can hold the press while an ancestor takes the
    // drag.
    d.pointerDrag = handlerFor<DragHandler>(hit);
    if (SceneObject* drag = d.pointerDrag.get())
        execute<InitializePotentialDragHandler>(drag, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
}

void EventSystem::move(PointerEventData& d) {
    hover(d);
    SceneObject* drag = d.pointerDrag.get();
    if (!drag || d.delta == Vector2(0.f)) return;
    if (!d.dragging) {
        execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(d); });
        d.dragging = true;
        // The drag takes the pointer over: the press ends now and will not click.
        if (SceneObject* press = d.pointerPress.get(); press && press != drag) {
            execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(d); });
            d.pointerPress.reset();
            d.rawPointerPress.reset();
        }
        // An object that is both press and drag target keeps its press and may still click on
        // release; in other cases the click is lost here.
        d.eligibleForClick = d.eligibleForClick && d.pointerPress.get() == drag;
    }
    // Read again, since the handlers above may have destroyed or replaced the target.
    if (SceneObject* target = d.pointerDrag.get())
        execute<DragHandler>(target, [&](DragHandler& h) { h.onDrag(d); });
}

void EventSystem::up(PointerEventData& d, bool cancelled) {
    std::erase(held_, d.pointerId);
    wentUp_ = true;
    if (!cancelled) updateRaycast(d);
    SceneObject* press = d.pointerPress.get();
    if (press) execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(d); });
    SceneObject* clickTarget = cancelled ? nullptr : handlerFor<PointerClickHandler>(d.pointerCurrentRaycast.gameObject.get());
    // The object under the release must resolve to the pressed one, so letting go over another
    // button clicks neither. pointerPress is compared again because the up handler may have
    // cleared it.
    if (press && d.pointerPress.get() == press && clickTarget == press && d.eligibleForClick)
        execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(d); });
    // Only a drag that began gets an end, after the up and any click; dragging is still true here.
    if (SceneObject* drag = d.pointerDrag.get(); drag && d.dragging)
        execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.onEndDrag(d); });
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
    // A mouse stays over what it was released on, so only touch and cancel send exits, to the
    // object and its ancestors just as hover() sent enters.
    if (d.touch || cancelled) { // a lifted finger is over nothing
        const RaycastResult none;
        d.pointerCurrentRaycast = none;
        for (SceneObject* o = d.pointerEnter.get(); o; o = o->parent())
            execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(d); });
        d.pointerEnter.reset();
    }
}

bool EventSystem::isPointerHeld(int id) const { return std::find(held_.begin(), held_.end(), id) != held_.end(); }

bool EventSystem::isPointerOverGameObject(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.pointerCurrentRaycast.valid();
}

// Entries are never erased and map nodes do not move, so the pointer holds while this component
// lives; what it points to changes with that pointer's events.
const PointerEventData* EventSystem::pointerData(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

VR_REGISTER_COMPONENT(EventSystem);

} // namespace vr

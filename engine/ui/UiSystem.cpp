/*
 * Runs the UI's share of a frame over the registered canvases. Input is queued on the event system
 * first, then rects are laid out if a pointer needs them, then the events are processed. Rendering
 * lays out again, sorts the canvases that draw separately, batches them into commands and hands
 * those to the renderer. Canvases and the event system are held through handles, so each use
 * checks that the object is still there.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiComponents.h"

namespace vr {
namespace {

const bool kRegistered =
    SystemRegistry::add(UiSystem::kOrder, [](Engine& e) { return std::make_unique<UiSystem>(e); });

// Works from parent to child: the fitter runs first, then the rect is placed, then the group
// arranges, and only then are the children visited. Changing that order would let children lay out
// against a stale parent. An inactive or destroyed object stops the walk for its whole subtree.
void layoutTree(SceneObject& o) {
    if (o.destroyed() || !o.activeInHierarchy()) return;
    const UiComponents ui = UiComponents::of(o);
    if (ContentSizeFitter* f = ui.fitter; f && f->isActiveAndEnabled()) f->fit();
    if (RectTransform* rt = ui.rect) rt->applyLayout();
    if (LayoutGroup* g = ui.layoutGroup; g && g->isActiveAndEnabled()) g->arrange();
    for (auto& c : o.children()) layoutTree(*c);
}

// The current engine's UI system, remembered for that engine until this system ends.
struct CurrentUi {
    Engine* engine = nullptr;
    UiSystem* ui = nullptr;
};
CurrentUi g_currentUi;

} // namespace

UiSystem::~UiSystem() {
    // Clears the cache only if it points here, so ending one system leaves another engine's entry
    // alone.
    if (g_currentUi.ui == this) g_currentUi = {};
}

UiSystem* UiSystem::tryCurrent() {
    Engine* e = Engine::tryCurrent();
    if (!e) return nullptr;
    // A null result is not treated as cached: the lookup repeats on each call until the engine has
    // a UI system.
    if (g_currentUi.engine != e || !g_currentUi.ui) g_currentUi = {e, e->system<UiSystem>()};
    return g_currentUi.ui;
}

Renderer* UiSystem::renderer() const {
    if (!renderer_) renderer_ = engine_.system<Renderer>();
    return renderer_;
}

Vector2 UiSystem::screenSize() const {
    if (const Renderer* r = renderer()) return {float(r->screenWidth()), float(r->screenHeight())};
    return {540.f, 960.f};
}

void UiSystem::addCanvas(Canvas* canvas) {
    // Adding the same canvas twice keeps one entry, so it is not drawn twice.
    for (auto& h : canvases_)
        if (h.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
    // Also sweeps out handles whose canvas is already gone.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == canvas; });
}

EventSystem* UiSystem::eventSystem() const { return eventSystem_.get(); }

void UiSystem::addEventSystem(EventSystem* events) {
    if (eventSystem_ && eventSystem_.get() != events) {
        Log::warning("A second EventSystem (" + events->describe() + ") is ignored: the scene has one");
        return;
    }
    eventSystem_ = events;
}

void UiSystem::removeEventSystem(EventSystem* events) {
    // An event system that was refused as the second one can be removed without unseating the
    // registered one.
    if (eventSystem_.get() == events) eventSystem_.reset();
}

std::vector<Canvas*> UiSystem::sortedCanvases() const {
    std::vector<Canvas*> out;
    for (auto& h : canvases_)
        if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->drawsSeparately()) out.push_back(c);
    auto rank = [](Canvas* c) {
        // Tuples compare left to right: a camera canvas at depth 1 with order 50 ranks (0, 1, 50)
        // and stays under an overlay of order -5, which ranks (1, 0, -5).
        const Camera* cam = c->eventCamera();
        // Camera canvases draw with their camera, under every overlay canvas.
        return std::make_tuple(cam ? 0 : 1, cam ? cam->depth : 0.f, c->effectiveSortingOrder());
    };
    // Stable, so canvases of equal rank keep the order they were added in.
    std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) { return rank(a) < rank(b); });
    return out;
}

void UiSystem::layout() {
    const Vector2 screen = screenSize();
    // Roots are gathered first, so a canvas registered while layout runs cannot invalidate the
    // loop.
    std::vector<Canvas*> roots;
    for (auto& h : canvases_)
        if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
        c->placeOnScreen(screen);
        layoutTree(*c->gameObject());
    }
}

void UiSystem::submitDrawing() {
    Renderer* renderer = this->renderer();
    if (!renderer) return;
    layout();
    std::vector<UiDrawCommand> commands;
    const Vector2 screen = screenSize();
    CanvasBatcher::build(sortedCanvases(), screen, commands);
    for (auto& c : commands) renderer->submitUi(std::move(c));
}

void UiSystem::onInput() {
    EventSystem* events = EventSystem::current();
    if (!events) return;
    // Must come before the queue test below, which decides whether rects are needed now.
    for (const PointerEvent& e : Input::pointerEvents()) events->injectPointer(e);
    // Hits need this frame's rects; with no pointer to test, the render step lays out anyway
    // (and without a renderer, only this step does).
    if (events->hasQueuedPointers() || !renderer()) layout();
    events->process();
}

void UiSystem::onRender() { submitDrawing(); }

} // namespace vr

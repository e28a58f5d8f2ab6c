/*
 * Drives one run of the game: it advances the clocks, then takes systems and components through a
 * fixed order of phases each frame. Components enter the hook and start lists through
 * scheduleComponent and remember their slots, so leaving a list means clearing a slot, not
 * searching for it. Cleared slots stay until compactLists closes the gaps at the end of the frame,
 * which keeps the lists steady while hooks run. Deferred destroys are likewise queued during the
 * frame and carried out near its end.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"

namespace vr {
namespace {
Engine* g_current = nullptr;
// These numbers index kListBits, hookLists_ and each component's listIndex_ alike, so their order
// must agree in all of them.
constexpr int kUpdate = 0, kLate = 1, kFixed = 2;
constexpr unsigned kListBits[3] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};
} // namespace

Engine::Engine(EngineConfig config) : config_(config), random_(config.seed) {
    if (g_current) Log::error("A second engine was created; the first one is no longer current");
    g_current = this;
    lastFrame_ = std::chrono::steady_clock::now();
    // This is a copy, so sorting leaves the registry untouched. The stable sort keeps registration
    // order among systems of equal order.
    auto factories = SystemRegistry::factories();
    std::stable_sort(factories.begin(), factories.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& f : factories)
        if (auto system = f.create(*this)) systems_.push_back(std::move(system));
}

Engine::~Engine() {
    // Tear the scene down while routines and systems still stand.
    scene_.clear(false);
    routines_.tick(time_, false); // sweeps stopped routines
    systems_.clear();
    // Cleared only after the systems are gone, so their destructors can still reach the engine,
    // and only if a newer engine has not taken its place.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::tryCurrent() { return g_current; }

void Engine::addSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

void Engine::frame() {
    if (config_.headless) return frame(config_.frameDelta);
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    // After a stall of 0.25 s the game delta is 0.1 s, while real time still advances by the full
    // 0.25 s.
    frame(std::clamp(float(elapsed), 0.f, 0.1f), elapsed);
}

void Engine::frame(float delta, double realElapsed) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = delta;
    time_.deltaTime = delta * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realTime += realElapsed;

    for (auto& s : systems_) guarded("input", [&] { s->onInput(); });
    // Fixed steps come before starts, so a component first started in this frame gets its first
    // fixedUpdate in a later one, but its first update right away.
    runFixedSteps();
    runStarts();
    runHookList(kUpdate);
    routines_.tick(time_, false);
    runInvokes();
    runHookList(kLate);
    for (auto& s : systems_) guarded("render", [&] { s->onRender(); });
    // Second routine tick of the frame, this time after rendering; the flag tells the scheduler
    // which of the two it is.
    routines_.tick(time_, true);
    for (auto& s : systems_) guarded("end of frame", [&] { s->onEndFrame(); });
    flushDestroys();
    compactLists();
}

// A hair of tolerance so float rounding never drops a whole step.
constexpr double kStepTolerance = 1e-7;

void Engine::runFixedSteps() {
    const float step = time_.fixedDeltaTime;
    // With a step of 0.02 and a delta of 0.015, the first frame runs no step; the second reaches
    // 0.03, runs one and carries 0.01 over.
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    while (time_.fixedAccumulator >= step - kStepTolerance && steps < config_.maxFixedStepsPerFrame) {
        time_.inFixedStep = true;
        runHookList(kFixed);
        for (auto& s : systems_) guarded("fixed step", [&] { s->onFixedStep(step); });
        time_.inFixedStep = false;
        time_.fixedAccumulator -= step;
        ++steps;
    }
    // A long stall drops the whole steps of its backlog instead of spiralling (or catching up
    // with a double step next frame); the part of a step left over carries on.
    if (steps == config_.maxFixedStepsPerFrame) {
        double& left = time_.fixedAccumulator;
        // With a limit of 5 and a step of 0.02, a backlog of 0.17 leaves 0.07 after the steps;
        // floor gives 3 whole steps, 0.06 is dropped and 0.01 remains. The max catches the tiny
        // negative rest the tolerance can leave.
        left = std::max(0.0, left - std::floor((left + kStepTolerance) / step) * step);
    }
}

// A list index of -1 means not listed, so scheduling the same component again adds no duplicate.
void Engine::scheduleComponent(Component* c) {
    const unsigned hooks = c->type().hooks;
    for (int l = 0; l < 3; ++l)
        if ((hooks & kListBits[l]) && c->listIndex_[l] < 0) {
            c->listIndex_[l] = static_cast<int>(hookLists_[l].size());
            hookLists_[l].push_back(c);
        }
    if (!c->started_ && c->startIndex_ < 0) {
        c->startIndex_ = static_cast<int>(pendingStart_.size());
        pendingStart_.push_back(c);
    }
}

void Engine::unscheduleComponent(Component* c) {
    for (int l = 0; l < 3; ++l)
        if (c->listIndex_[l] >= 0) {
            // The slot is nulled, not erased: a hook may unschedule components while runHookList
            // walks this list, and erasing would shift the entries and make the other stored
            // indices wrong.
            hookLists_[l][c->listIndex_[l]] = nullptr;
            c->listIndex_[l] = -1;
            listsDirty_ = true;
        }
    if (c->startIndex_ >= 0) {
        pendingStart_[c->startIndex_] = nullptr;
        c->startIndex_ = -1;
        listsDirty_ = true;
    }
}

void Engine::runStarts() {
    // Components created by a start wait for the next frame.
    const size_t n = pendingStart_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        // A component that is inactive now keeps its slot and is tried again next frame.
        if (!c || !c->isActiveAndEnabled()) continue;
        pendingStart_[i] = nullptr;
        c->startIndex_ = -1;
        listsDirty_ = true;
        // Marked and taken off the list before start() runs, so nothing in that call can lead to a
        // second start.
        c->started_ = true;
        guarded([c] { return c->describe() + " start"; }, [c] { c->start(); });
    }
}

void Engine::runHookList(int list) {
    auto& hooks = hookLists_[list];
    // The size is fixed up front, so components scheduled by a hook wait for the next pass. Access
    // by index stays valid if the vector grows meanwhile.
    const size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = hooks[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        switch (list) {
        case kUpdate: guarded([c] { return c->describe() + " update"; }, [c] { c->update(); }); break;
        case kLate: guarded([c] { return c->describe() + " lateUpdate"; }, [c] { c->lateUpdate(); }); break;
        default: guarded([c] { return c->describe() + " fixedUpdate"; }, [c] { c->fixedUpdate(); }); break;
        }
    }
}

// Runs at the end of the frame, when no list is being walked. Slots A, null, B become A, B, and
// B's stored index changes from 2 to 1.
void Engine::compactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    for (int l = 0; l < 3; ++l) {
        auto& hooks = hookLists_[l];
        std::erase(hooks, nullptr);
        for (size_t i = 0; i < hooks.size(); ++i) hooks[i]->listIndex_[l] = static_cast<int>(i);
    }
    std::erase(pendingStart_, nullptr);
    for (size_t i = 0; i < pendingStart_.size(); ++i) pendingStart_[i]->startIndex_ = static_cast<int>(i);
}

void Engine::addInvoke(Component* c, std::string method, float delay, float repeat) {
    // Due times are in scaled time, so a time scale of 0 holds invokes back. A negative delay
    // counts as zero.
    invokes_.push_back({Handle<Component>(c), std::move(method), time_.time + std::max(0.f, delay), repeat});
}

void Engine::cancelInvokes(const Component* c, const std::string& method) {
    // Entries are only disarmed here, because a method called from runInvokes may cancel while
    // that loop is running; the loop's closing sweep removes them. An empty name matches all of
    // the component's invokes.
    for (auto& inv : invokes_)
        if (inv.target.get() == c && (method.empty() || inv.method == method)) inv.target.reset();
}

bool Engine::hasInvoke(const Component* c, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& inv) {
        return inv.target.get() == c && (method.empty() || inv.method == method);
    });
}

void Engine::runInvokes() {
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* target = invokes_[i].target.get();
        if (!target || time_.time < invokes_[i].due) continue;
        // Copied because the called method may add invokes and reallocate the vector.
        const std::string method = invokes_[i].method;
        // Rescheduled before the call, so the method can cancel its own repeat. Counting from the
        // old due time avoids drift: due at 1.0 with repeat 0.5, a call at 1.2 sets the next to
        // 1.5. An entry fires at most once a frame, so a late one catches up over the following
        // frames.
        if (invokes_[i].repeat > 0) invokes_[i].due += invokes_[i].repeat;
        else invokes_[i].target.reset();
        target->callMethod(method);
    }
    std::erase_if(invokes_, [](auto& inv) { return !inv.target; });
}

void Engine::setApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    // Stored before the listeners hear it, so a repeated report from inside a hook is ignored.
    applicationPaused_ = paused;
    tellRunning("onApplicationPause", [paused](Component& c) { c.onApplicationPause(paused); });
}

void Engine::setApplicationFocused(bool focused) {
    if (focused == applicationFocused_) return;
    applicationFocused_ = focused;
    tellRunning("onApplicationFocus", [focused](Component& c) { c.onApplicationFocus(focused); });
}

void Engine::applicationQuit() {
    if (applicationQuit_) return;
    applicationQuit_ = true;
    tellRunning("onApplicationQuit", [](Component& c) { c.onApplicationQuit(); });
}

void Engine::tellRunning(const char* hook, const std::function<void(Component&)>& call) {
    // Handles first: a listener may destroy others while we go.
    std::vector<Handle<Component>> listeners;
    for (auto& root : scene_.roots())
        for (Component* c : root->getComponentsInChildren<Component, true>()) listeners.emplace_back(c);
    for (auto& h : listeners)
        if (Component* c = h.get(); c && c->isActiveAndEnabled())
            guarded([c, hook] { return c->describe() + " " + hook; }, [c, &call] { call(*c); });
}

void Engine::deferDestroy(SceneObject* object) { dyingObjects_.push_back(object); }
void Engine::deferDestroy(Component* component) { dyingComponents_.push_back(component); }

void Engine::forgetDying(SceneObject* object) {
    // The subtree is already marked destroyed, so walk it directly.
    std::erase(dyingObjects_, object);
    for (auto& c : object->components()) std::erase(dyingComponents_, c.get());
    for (auto& child : object->children()) forgetDying(child.get());
}

void Engine::forgetDying(Component* component) { std::erase(dyingComponents_, component); }

void Engine::flushDestroys() {
    // Destroy hooks may destroy more; keep going until the queues are empty.
    while (!dyingComponents_.empty() || !dyingObjects_.empty()) {
        // The queue is moved out first, so hooks can queue further destroys without disturbing
        // this loop; the outer loop picks those up.
        auto components = std::move(dyingComponents_);
        dyingComponents_.clear();
        for (Component* c : components) SceneObject::destroyNow(c);

        auto objects = std::move(dyingObjects_);
        dyingObjects_.clear();
        // Run hooks while every tree is whole, then detach all, then free.
        std::vector<std::unique_ptr<SceneObject>> freed;
        for (SceneObject* o : objects) o->runDestroyHooks();
        for (SceneObject* o : objects)
            if (auto owned = o->detachFromParent()) freed.push_back(std::move(owned));
        freed.clear();
    }
}

} // namespace vr

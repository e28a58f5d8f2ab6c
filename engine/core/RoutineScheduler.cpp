/*
 * Owns the running routines and resumes each one when its wait is over. A routine runs its first
 * segment inside start, and later ones from tick, which is called with a flag choosing between the
 * normal and the end-of-frame pass. Ending or stopping a routine only marks its entry; the frame
 * is destroyed in the sweep after a tick, so code still running in it is not pulled away.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace vr {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, const TimeState& time) {
    RoutineHandle handle;
    Routine::Handle h = routine.release();
    if (!h) return handle;
    auto entry = std::make_unique<RoutineEntry>();
    entry->root = h;
    entry->current = h;
    entry->owner = &owner;
    entry->serial = nextSerial_++;
    entry->wait.frame = time.frameCount;
    h.promise().entry = entry.get();
    RoutineEntry* raw = entry.get();
    entries_.push_back(std::move(entry));
    // Counted before the first segment runs, since a routine that ends at once is finished inside
    // resume, which lowers the count again.
    ++owner.routineCount_;
    handle.serial_ = raw->serial;
    resume(*raw); // the first segment runs synchronously
    return handle;
}

void RoutineScheduler::resume(RoutineEntry& e) {
    // Exceptions are caught by the promise; a failed routine simply ends.
    e.current.resume();
    if (e.done) finish(e);
}

void RoutineScheduler::finish(RoutineEntry& e) {
    e.done = true;
    // A routine that stops itself gets here twice, from stop and again from resume. Clearing the
    // owner keeps the count from being lowered a second time.
    if (e.owner) {
        --e.owner->routineCount_;
        e.owner = nullptr;
    }
    needsSweep_ = true;
}

void RoutineScheduler::stop(unsigned long long serial) {
    for (auto& e : entries_)
        if (e->serial == serial && !e->done && !e->stopped) {
            // A routine stopping itself still runs on to its next suspension; after that, tick
            // skips it.
            e->stopped = true;
            finish(*e);
        }
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->done && !e->stopped) {
            e->stopped = true;
            finish(*e);
        }
}

bool RoutineScheduler::running(unsigned long long serial) const {
    for (auto& e : entries_)
        if (e->serial == serial) return !e->done && !e->stopped;
    return false;
}

bool RoutineScheduler::due(const RoutineEntry& e, const TimeState& time, bool endOfFrame) const {
    using K = RoutineWait::Kind;
    // End-of-frame waits are served only in the end-of-frame pass, and all others only in the
    // normal one.
    if ((e.wait.kind == K::EndOfFrame) != endOfFrame) return false;
    switch (e.wait.kind) {
    // A wait made in frame 7 is due from frame 8 on.
    case K::NextFrame: return time.frameCount > e.wait.frame;
    case K::EndOfFrame: return true;
    case K::ScaledTime: return time.time >= e.wait.until;
    case K::RealTime: return time.realTime >= e.wait.until;
    case K::Predicate: {
        bool ready = true;
        // A condition that throws counts as met, so the routine goes on instead of failing again
        // on each tick.
        if (!guarded("routine wait condition", [&] { ready = e.wait.predicate(); })) ready = true;
        return ready;
    }
    }
    return false;
}

void RoutineScheduler::tick(const TimeState& time, bool endOfFrame) {
    // Routines started during this walk wait for the next one.
    const size_t n = entries_.size();
    // Walks by index because a resumed routine may start others and make the vector reallocate.
    // The entry itself is held by a unique_ptr, so the reference to it stays valid.
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done || e.stopped) continue;
        if (due(e, time, endOfFrame)) resume(e);
    }
    sweep();
}

void RoutineScheduler::sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    // The stable partition keeps surviving routines in the order they were started, which is also
    // the order tick resumes them in.
    auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](auto& e) { return !e->done; });
    std::vector<std::unique_ptr<RoutineEntry>> doomed;
    std::move(dead, entries_.end(), std::back_inserter(doomed));
    entries_.erase(dead, entries_.end());
    // Destroying a frame can run destructors that start or stop routines; entries_ is
    // already consistent by then.
    for (auto& e : doomed) e->root.destroy();
}

} // namespace vr

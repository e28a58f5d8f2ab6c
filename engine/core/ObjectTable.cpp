/*
 * Hands out slot and generation pairs for live objects and reuses freed slots, last freed first.
 * Both adding and removing advance the generation, so ids from an earlier use of a slot stop
 * matching.
 */
#include "engine/core/ObjectTable.h"

namespace vr {

ObjectTable& ObjectTable::instance() {
    static ObjectTable table;
    return table;
}

ObjectId ObjectTable::add(Object* object) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.object = object;
    if (++s.generation == 0) s.generation = 1; // 0 marks the empty handle
    ++live_;
    return {slot, s.generation};
}

void ObjectTable::remove(ObjectId id) {
    if (id.generation == 0 || id.slot >= slots_.size()) return;
    Slot& s = slots_[id.slot];
    // An object may be removed twice, by retire and then by its destructor; the second call stops
    // here, so the slot is not put on the free list again.
    if (s.generation != id.generation) return;
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.slot);
    --live_;
}

} // namespace vr

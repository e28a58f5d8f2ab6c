#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr {

class Object;

// Slot table behind handles: a handle is (slot, generation); destroying an object bumps the
// slot's generation so every handle to it reads empty at once. Main thread only.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class ObjectTable {
public:
    static ObjectTable& instance();

    ObjectId add(Object* object);
    void remove(ObjectId id);
    Object* get(ObjectId id) const {
        if (id.generation == 0 || id.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }
    size_t liveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

} // namespace vr

#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Layers.h"

namespace vr {

// Which layers meet which: symmetric, everything meets everything by default.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { masks_.fill(Layers::kEverything); }

    bool collides(int a, int b) const {
        if (!valid(a) || !valid(b)) return true;
        return (masks_[a] >> b) & 1u;
    }
    // Returns false (and changes nothing) for a layer index out of range.
    bool ignore(int a, int b, bool ignored);
    uint32_t maskOf(int layer) const { return valid(layer) ? masks_[layer] : Layers::kEverything; }

private:
    static bool valid(int layer) { return layer >= 0 && layer < Layers::kCount; }
    std::array<uint32_t, Layers::kCount> masks_;
};

} // namespace vr

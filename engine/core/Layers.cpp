/*
 * Translates between layer names, indices and bit masks through one fixed table in which a name's
 * position is its layer number.
 */
#include "engine/core/Layers.h"

#include <array>

namespace vr {
namespace {
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Player", "Enemy", "Hammer", "Boss", "Widget", "Block", "Ground"};
}

int Layers::nameToLayer(std::string_view name) {
    // The table lists fewer than kCount names and the remaining entries are empty views, which an
    // empty name would match.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

std::string Layers::layerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return std::string(kNames[layer]);
}

uint32_t Layers::mask(std::string_view name) {
    const int layer = nameToLayer(name);
    // "Water" is layer 4, so its mask is 1 << 4 = 16.
    return layer < 0 ? 0u : (1u << layer);
}

} // namespace vr

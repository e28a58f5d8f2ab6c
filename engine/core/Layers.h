#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vr {

// The named layers (32 at most). Index -1 / mask 0 for an unknown name.
class Layers {
public:
    static constexpr int kCount = 32;
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int layer);
    static uint32_t mask(std::string_view name);
    template <class... Names>
    static uint32_t mask(std::string_view first, Names... rest) {
        return mask(first) | (mask(rest) | ... | 0u);
    }
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
};

} // namespace vr

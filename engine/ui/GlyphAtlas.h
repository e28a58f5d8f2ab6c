#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"

namespace vr {

class Texture;

// Rasterised glyphs of one font, packed in rows into one RGBA texture (white, coverage in
// alpha). It grows (doubling its height up to kMaxSize) when full; past that it starts over,
// bumping generation() so texts rebuild their quads.
class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kMaxSize = 4096;
    static constexpr int kInitialHeight = 256;

    struct Entry {
        Vector2 uvMin{0.f}, uvMax{0.f};
        int width = 0, height = 0;  // pixels of the bitmap
        int offsetX = 0, offsetY = 0; // bitmap's lower-left relative to the pen on the baseline
    };
    struct Stats {
        uint64_t hits = 0, misses = 0, resets = 0;
        int glyphs = 0;
        int height = 0;
    };

    GlyphAtlas();
    ~GlyphAtlas();

    // Null when the glyph is not cached yet.
    const Entry* find(int pixelSize, char32_t codepoint);
    // Stores a glyph bitmap given as top-down rows of coverage (0..255).
    const Entry& add(int pixelSize, char32_t codepoint, int width, int height, const uint8_t* coverage, int offsetX,
                     int offsetY);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    uint64_t generation() const { return generation_; }
    const Stats& stats() const { return stats_; }
    void resetStats() { stats_ = Stats{.glyphs = stats_.glyphs, .height = stats_.height}; }

private:
    static uint64_t key(int size, char32_t cp) { return (uint64_t(uint32_t(size)) << 32) | cp; }
    bool place(int w, int h, int& x, int& y);
    void grow();
    void refreshUvs();

    std::shared_ptr<Texture> texture_;
    std::unordered_map<uint64_t, Entry> entries_;
    int height_ = kInitialHeight;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    uint64_t generation_ = 1;
    Stats stats_;
};

} // namespace vr

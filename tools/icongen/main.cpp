// Draws the game's icon: a green heart with a plus, over a running track that leads to the
// horizon, on a rounded tile of morning sky. Same pixels every run (no randomness, no fonts).
//   icongen OUT.png [SIZE]
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba hex(unsigned rgb, float alpha = 1.f) {
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, alpha};
}

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints `over` onto `under` (straight alpha).
Rgba blend(Rgba under, Rgba over) {
    const float a = over.a + under.a * (1.f - over.a);
    if (a <= 0.f) return {0, 0, 0, 0};
    auto ch = [&](float o, float u) { return (o * over.a + u * under.a * (1.f - over.a)) / a; };
    return {ch(over.r, under.r), ch(over.g, under.g), ch(over.b, under.b), a};
}

// The picture in unit coordinates: x right and y down, 0..1 across the tile.
struct Layer {
    std::function<bool(float, float)> inside;
    std::function<Rgba(float, float)> colour;
};

bool roundedTile(float x, float y) {
    constexpr float inset = 0.03f, radius = 0.2f;
    const float dx = std::max({inset + radius - x, 0.f, x - (1.f - inset - radius)});
    const float dy = std::max({inset + radius - y, 0.f, y - (1.f - inset - radius)});
    return x >= inset && x <= 1.f - inset && y >= inset && y <= 1.f - inset && dx * dx + dy * dy <= radius * radius;
}

constexpr float kHorizon = 0.56f;

// Half the track's width at height y: a road narrowing to the horizon.
float trackHalfWidth(float y) { return 0.03f + (y - kHorizon) / (1.f - kHorizon) * 0.36f; }

bool heart(float x, float y, float cx, float cy, float size) {
    const float u = (x - cx) / size, v = -(y - cy) / size; // v up
    const float k = u * u + v * v - 1.f;
    return k * k * k - u * u * v * v * v <= 0.f;
}

std::vector<Layer> picture() {
    const Rgba skyTop = hex(0xBFE6FF), skyLow = hex(0xEAF7FF);
    const Rgba white = hex(0xFFFFFF);
    return {
        {roundedTile, [=](float, float y) { return mix(skyTop, skyLow, std::clamp(y / kHorizon, 0.f, 1.f)); }},
        {[](float x, float y) { return roundedTile(x, y) && y >= kHorizon; },
         [](float, float y) { return mix(hex(0x8FD694), hex(0x6CC17A), (y - kHorizon) / (1.f - kHorizon)); }},
        // The track, with orange edges and stripes down its middle.
        {[](float x, float y) { return roundedTile(x, y) && y >= kHorizon && std::abs(x - 0.5f) <= trackHalfWidth(y); },
         [](float x, float y) {
             const float edge = std::abs(x - 0.5f) / trackHalfWidth(y);
             if (edge > 0.84f) return hex(0xFF8A5B);
             const bool stripe = edge < 0.07f && std::fmod((y - kHorizon) * 14.f / (y + 0.2f), 1.f) < 0.5f;
             return stripe ? hex(0xE8E0CF) : hex(0xF7F3EA);
         }},
        // The heart's shadow on the track, then the heart and its plus.
        {[](float x, float y) { return heart(x, y, 0.5f, 0.47f, 0.25f) || heart(x - 0.015f, y - 0.025f, 0.5f, 0.47f, 0.25f); },
         [](float x, float y) { return heart(x, y, 0.5f, 0.47f, 0.25f) ? hex(0, 0) : hex(0x2D3047, 0.25f); }},
        {[](float x, float y) { return heart(x, y, 0.5f, 0.47f, 0.25f); },
         [](float x, float y) { return mix(hex(0x3DDC84), hex(0x2FB36B), std::clamp((y - 0.25f) / 0.45f, 0.f, 1.f) * 0.6f + (x - 0.5f) * 0.3f); }},
        {[](float x, float y) {
             const float u = std::abs(x - 0.5f), v = std::abs(y - 0.455f);
             return (u <= 0.035f && v <= 0.11f) || (u <= 0.11f && v <= 0.035f);
         },
         [=](float, float) { return white; }},
        // A gold glint at the heart's shoulder.
        {[](float x, float y) { const float dx = x - 0.39f, dy = y - 0.355f; return dx * dx + dy * dy <= 0.028f * 0.028f; },
         [](float, float) { return hex(0xFFD23F); }},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: icongen OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "icongen: SIZE must be 16 to 4096\n");
        return 2;
    }
    constexpr int kSamples = 4; // per side, per pixel: smooth edges
    const std::vector<Layer> layers = picture();
    std::vector<unsigned char> pixels(size_t(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            std::array<float, 4> sum{};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (float(px) + (float(sx) + 0.5f) / kSamples) / float(size);
                    const float y = (float(py) + (float(sy) + 0.5f) / kSamples) / float(size);
                    Rgba c{0, 0, 0, 0};
                    for (const Layer& l : layers)
                        if (l.inside(x, y)) c = blend(c, l.colour(x, y));
                    // Premultiplied while averaging, so edges do not darken.
                    sum[0] += c.r * c.a, sum[1] += c.g * c.a, sum[2] += c.b * c.a, sum[3] += c.a;
                }
            unsigned char* out = &pixels[(size_t(py) * size + px) * 4];
            const float a = sum[3] / float(kSamples * kSamples);
            for (int i = 0; i < 3; ++i)
                out[i] = (unsigned char)std::lround(sum[3] > 0.f ? std::clamp(sum[i] / sum[3], 0.f, 1.f) * 255.f : 0.f);
            out[3] = (unsigned char)std::lround(a * 255.f);
        }
    if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "icongen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

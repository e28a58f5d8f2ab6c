/*
 * Makes sprites from image files, from JSON descriptions or from shapes computed pixel by pixel,
 * and derives their sizes, texture coordinates and world quads. loadFile is the entry for assets:
 * a .png becomes a sprite directly, anything else is parsed and handed to fromDescription, which
 * picks a factory and then applies the optional overrides. Problems in a description are thrown as
 * exceptions and end in loadFile, which logs them and returns null. The shape factories turn a
 * signed distance into alpha through smoothEdge and leave the colour white for tinting.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace vr {
namespace {

// Canvas units per texture pixel: 200 pixels per unit gives 0.5, and zero or less falls back to 1.
float unitsPerPixel(float ppu) { return ppu > 0 ? 100.f / ppu : 1.f; }

// Coverage from a signed distance (negative inside), fading over `soft` pixels inside the edge.
float smoothEdge(float outside, float soft) {
    // The floor of 0.01 avoids dividing by zero for a hard edge. With soft 1.5, a point 0.75
    // pixels inside gives t = 0.5 and a coverage of 0.5.
    const float t = std::clamp(-outside / std::max(soft, 0.01f), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Coverage of a rounded rectangle at a pixel centre, fading over `soft` pixels inside its
// edge (so even a very soft shadow reaches zero at the image border).
float roundedCoverage(float x, float y, float w, float h, float r, float soft) {
    // Folds the point into one quadrant and measures from the centre of the corner's arc. For a 64
    // by 64 shape with radius 8, pixel centre (0.5, 32) gives qx = 7.5 and qy = -24, so outside is
    // -0.5: just within the left edge.
    const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
    const float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
    return smoothEdge(outside, soft);
}

// Signed distance (negative inside) from p to the star of `points` tips round the origin,
// tips at `outer` and the notches between them at `inner`.
float starDistance(Vector2 p, int points, float outer, float inner) {
    // Tips and notches alternate, so a star of 5 tips has 10 corners, even ones at the outer
    // radius.
    const int n = points * 2;
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    auto corner = [&](int i) {
        // The first tip points up.
        const float angle = float(i) * math::kPi / float(points) + math::kPi * 0.5f;
        const float r = i % 2 == 0 ? outer : inner;
        return Vector2(std::cos(angle) * r, std::sin(angle) * r);
    };
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = corner(i), b = corner(j), e = b - a, w = p - a;
        // Vector from the nearest point of this edge to p; the clamp keeps that point between the
        // two corners.
        const Vector2 q = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(q, q));
        // Even-odd test: each edge crossed by a ray towards +x flips the state. The first
        // condition rules out level edges, so e.y is not zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
    }
    // d holds the squared distance until here, which saves a root per edge.
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

bool readFloats(const nlohmann::json& j, float* out, size_t n) {
    // On failure some of out may already be overwritten, so callers must not use it; the ones here
    // throw.
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Colours of a description, as templates write them ("#RRGGBB", "#RRGGBBAA", [r, g, b, a]).
class DescriptionContext : public FieldReadContext {
public:
    // Makes a malformed colour fail the whole description instead of quietly keeping the fallback.
    void error(const std::string& message) override { throw std::runtime_error(message); }
    void resolveObject(const std::string&, std::function<void(Object*)>) override {}
    std::shared_ptr<Asset> loadAsset(const std::string&, std::type_index) override { return nullptr; }
};

Color readColor(const nlohmann::json& j, const char* key, Color fallback) {
    if (!j.contains(key)) return fallback;
    DescriptionContext ctx;
    // The codec writes into the by-value parameter, so the caller's default stays untouched.
    FieldCodec<Color>::read(j[key], fallback, ctx);
    return fallback;
}

std::shared_ptr<Sprite> fromDescription(const nlohmann::json& j) {
    std::shared_ptr<Sprite> sprite;
    // The first matching key wins: shape, then texture, then glyph.
    if (j.contains("shape")) {
        const auto& s = j["shape"];
        float size[2] = {64, 64};
        if (s.contains("size") && !readFloats(s["size"], size, 2)) throw std::runtime_error("\"shape.size\" needs [w, h]");
        // Fractions are cut off and the range keeps the pixel buffer non-empty and bounded: 96.7
        // becomes 96, 0 becomes 1.
        const int w = std::clamp(int(size[0]), 1, 4096), h = std::clamp(int(size[1]), 1, 4096);
        if (s.contains("points")) {
            if (!s["points"].is_number_integer()) throw std::runtime_error("\"shape.points\" needs a whole number");
            sprite = Sprite::star(w, h, s["points"].get<int>(), s.value("inner", 0.45f), s.value("radius", 0.f),
                                  s.value("softness", 1.5f));
        } else {
            sprite = Sprite::roundedRect(w, h, s.value("radius", 0.f), s.value("softness", 1.5f));
        }
    } else if (j.contains("texture") && j["texture"].is_string()) {
        auto texture = AssetDatabase::instance().load<Texture>(j["texture"].get<std::string>());
        if (!texture) throw std::runtime_error("texture \"" + j["texture"].get<std::string>() + "\" not found");
        sprite = Sprite::create(texture);
    } else if (j.contains("glyph")) {
        const auto& g = j["glyph"];
        if (!g.contains("text") || !g["text"].is_string()) throw std::runtime_error("\"glyph.text\" needs a text");
        const int size = g.contains("size") && g["size"].is_number_integer() ? g["size"].get<int>() : 0;
        if (size <= 0) throw std::runtime_error("\"glyph.size\" needs a whole number of pixels");
        sprite = Sprite::glyph(g["text"].get<std::string>(), size, g.value("outline", 0),
                               readColor(g, "color", Color{1, 1, 1, 1}), readColor(g, "outlineColor", Color{0, 0, 0, 1}));
        if (!sprite) throw std::runtime_error("the game's font cannot draw \"" + g["text"].get<std::string>() + "\"");
    } else {
        throw std::runtime_error("needs \"shape\", \"texture\" or \"glyph\"");
    }
    // Overrides come after the factory, so a given border replaces the one roundedRect worked out.
    float v[4];
    if (j.contains("rect")) {
        if (!readFloats(j["rect"], v, 4)) throw std::runtime_error("\"rect\" needs [x, y, w, h]");
        sprite->rect = {v[0], v[1], v[2], v[3]};
    }
    if (j.contains("border")) {
        if (!readFloats(j["border"], v, 4)) throw std::runtime_error("\"border\" needs [left, bottom, right, top]");
        sprite->border = {v[0], v[1], v[2], v[3]};
    }
    if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number())
        sprite->pixelsPerUnit = std::max(0.01f, j["pixelsPerUnit"].get<float>());
    return sprite;
}

std::shared_ptr<Mesh> makeQuad(Vector2 uv0, Vector2 uv1) {
    auto mesh = std::make_shared<Mesh>();
    // Front faces -z (towards a camera looking along +z); the back repeats it for the far side.
    const float xs[4] = {-0.5f, -0.5f, 0.5f, 0.5f}, ys[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    // The corners run bottom left, top left, top right, bottom right, matching the positions
    // above.
    const float us[4] = {uv0.x, uv0.x, uv1.x, uv1.x}, vs[4] = {uv0.y, uv1.y, uv1.y, uv0.y};
    for (float nz : {-1.f, 1.f})
        for (int i = 0; i < 4; ++i) mesh->vertices.push_back({{xs[i], ys[i], 0.f}, {0.f, 0.f, nz}, {us[i], vs[i]}, {}});
    // The second four vertices share the positions of the first, so their triangles are wound the
    // other way round to face +z.
    mesh->indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    mesh->changed();
    return mesh;
}

// Initialising this constant is what registers the loader; nothing needs to read it.
const bool kLoader = AssetDatabase::registerLoader({typeid(Sprite), {".sprite", ".png"}, &Sprite::loadFile});

} // namespace

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, UiRect rect, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    // A rect without width stands for the whole texture: a 128 by 64 image gives {0, 0, 128, 64}.
    if (texture && rect.width <= 0) rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::roundedRect(int w, int h, float radius, float softness) {
    // A larger radius would make opposite corner arcs overlap.
    radius = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = roundedCoverage(x + 0.5f, y + 0.5f, float(w), float(h), radius, softness);
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // Fully transparent pixels are white too, so texture filtering does not pull a dark
            // fringe into the edge.
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * 255.f));
        }
    // The border must hold both the arc and the fade, plus a pixel, yet not pass the middle. A 96
    // pixel square with radius 40 gets 41; a 64 pixel one with radius 32 gets 32, not 33.
    const float b = std::min(std::ceil(std::max(radius, softness)) + 1.f, std::floor(std::min(w, h) * 0.5f));
    return create(Texture::fromPixels(w, h, std::move(px)), {}, Vector4(b));
}

std::shared_ptr<Sprite> Sprite::star(int w, int h, int points, float inner, float radius, float softness) {
    points = std::clamp(points, 3, 32);
    inner = std::clamp(inner, 0.05f, 1.f);
    const float outer = std::min(w, h) * 0.5f;
    // Limits the rounding to half the notch radius: 64 by 64 with inner 0.5 allows at most 8.
    radius = std::clamp(radius, 0.f, outer * inner * 0.5f);
    // Rounding grows the shape by its radius, so the corners are pulled in by as much.
    const float tip = outer - radius - softness * 0.5f;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Moves the origin to the image centre, where starDistance expects it.
            const Vector2 p(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f);
            // Subtracting the radius pushes the outline outwards by that much, which rounds its
            // tips.
            const float a = smoothEdge(starDistance(p, points, tip, tip * inner) - radius, softness);
            uint8_t* c = &px[(size_t(y) * w + x) * 4];
            c[0] = c[1] = c[2] = 255;
            c[3] = uint8_t(std::lround(a * 255.f));
        }
    return create(Texture::fromPixels(w, h, std::move(px)));
}

std::shared_ptr<Sprite> Sprite::glyph(const std::string& text, int pixelSize, int outline, Color fill, Color ring) {
    const auto font = Font::defaultFont();
    if (!font) return nullptr;
    Font::Image image = font->renderOutlined(pixelSize, text, outline, fill, ring);
    if (image.rgba.empty()) return nullptr;
    return create(Texture::fromPixels(image.width, image.height, std::move(image.rgba)));
}

std::shared_ptr<Sprite> Sprite::loadFile(const std::filesystem::path& file, const std::string& resourcePath) {
    if (file.extension() == ".png") {
        auto texture = Texture::loadFile(file);
        return texture ? create(texture) : nullptr;
    }
    // A file that cannot be opened yields empty text, which the parser rejects, so it is logged
    // like any other bad description.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto sprite = fromDescription(nlohmann::json::parse(text.str()));
        sprite->setPath(resourcePath);
        return sprite;
    } catch (const std::exception& e) {
        Log::error("Sprite " + file.string() + ": " + e.what());
        return nullptr;
    }
}

Vector2 Sprite::nativeSize() const { return Vector2(rect.width, rect.height) * unitsPerPixel(pixelsPerUnit); }

Vector4 Sprite::borderUnits() const { return border * unitsPerPixel(pixelsPerUnit); }

Vector2 Sprite::uvMin() const {
    // Together with the (1, 1) of uvMax, this covers the whole texture when its size is unknown.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return Vector2(0.f);
    return {rect.x / texture->width(), rect.y / texture->height()};
}

Vector2 Sprite::uvMax() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return Vector2(1.f);
    return {rect.xMax() / texture->width(), rect.yMax() / texture->height()};
}

Vector2 Sprite::worldSize() const {
    // Here 128 pixels at 100 per unit are 1.28 world units, whereas nativeSize gives 128 canvas
    // units.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    return Vector2(rect.width, rect.height) / ppu;
}

std::shared_ptr<Mesh> Sprite::worldQuad(bool flipX, bool flipY) const {
    Vector2 uv0 = uvMin(), uv1 = uvMax();
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    Quad& q = quads_[int(flipX) + 2 * int(flipY)];
    // The stored coordinates are the flipped ones, so the comparison holds for each slot. Holders
    // of a replaced mesh keep the old one alive through their own pointer.
    if (!q.mesh || q.uvMin != uv0 || q.uvMax != uv1) q = {makeQuad(uv0, uv1), uv0, uv1};
    return q.mesh;
}

} // namespace vr

/*
 * Builds a text's glyphs into one mesh of quads and keeps it in step with the font's shared atlas.
 * Setters that affect geometry or colour end in a rebuild, which lays out the text, emits the
 * outline copies and then the fill, and refreshes the material. Since glyph uvs go stale when the
 * atlas changes, the atlas generation seen at build time is stored and compared in each late
 * update.
 */
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextLayout.h"

namespace vr {

VR_REGISTER_COMPONENT(WorldText);

namespace {

// Clockwise seen from -z, the side the text is read from.
void addQuad(Mesh& mesh, Vector2 a, Vector2 b, Vector2 ua, Vector2 ub, Color c) {
    const auto base = uint32_t(mesh.vertices.size());
    const Vector3 n(0, 0, -1);
    mesh.vertices.push_back({{a.x, a.y, 0}, n, {ua.x, ua.y}, c});
    mesh.vertices.push_back({{a.x, b.y, 0}, n, {ua.x, ub.y}, c});
    mesh.vertices.push_back({{b.x, b.y, 0}, n, {ub.x, ub.y}, c});
    mesh.vertices.push_back({{b.x, a.y, 0}, n, {ub.x, ua.y}, c});
    // Two triangles share the diagonal from the first to the third corner: with base 4 the indices
    // are 4, 5, 6 and 4, 6, 7.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

WorldText::WorldText() {
    castShadows = false; // a flat label's shadow reads as a stray smudge
    receiveShadows = false;
}

void WorldText::Describe(TypeBuilder<WorldText>& t) {
    t.field("text", &WorldText::text_)
        .field("font", &WorldText::font_)
        .field("color", &WorldText::color_)
        .field("outlineColor", &WorldText::outlineColor_)
        .field("outlineWidth", &WorldText::outlineWidth_)
        .field("height", &WorldText::height_)
        .field("pixelSize", &WorldText::pixelSize_)
        .field("anchor", &WorldText::anchor_)
        .field("billboard", &WorldText::billboard_)
        .field("sortingOrder", &WorldText::sortingOrder_);
}

Font* WorldText::font() const {
    // The default face is looked up only once, even if that fails; setFont allows another try.
    if (!font_ && !triedDefault_) {
        triedDefault_ = true; // a missing face logs once per text
        font_ = Font::defaultFont();
    }
    return font_.get();
}

void WorldText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    rebuild();
}

void WorldText::setFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    triedDefault_ = false;
    rebuild();
}

void WorldText::setColor(Color c) {
    color_ = c;
    rebuild();
}

void WorldText::setOutlineColor(Color c) {
    outlineColor_ = c;
    rebuild();
}

void WorldText::setOutlineWidth(float w) {
    // The finite test comes first because clamp would let NaN through.
    outlineWidth_ = std::isfinite(w) ? std::clamp(w, 0.f, 0.5f) : 0.f;
    rebuild();
}

void WorldText::setHeight(float h) {
    height_ = std::isfinite(h) ? std::max(h, 0.f) : 0.f;
    rebuild();
}

void WorldText::setPixelSize(int px) {
    pixelSize_ = std::clamp(px, 1, Font::kMaxPixelSize);
    rebuild();
}

void WorldText::setAnchor(TextAnchor a) {
    anchor_ = a;
    rebuild();
}

void WorldText::setSortingOrder(int order) {
    sortingOrder_ = order;
    // The order only affects the render queue, so the mesh is left as it is.
    refreshMaterial();
}

void WorldText::awake() {
    // Template values bypass the setters: bring them into range once.
    outlineWidth_ = std::isfinite(outlineWidth_) ? std::clamp(outlineWidth_, 0.f, 0.5f) : 0.f;
    height_ = std::isfinite(height_) ? std::max(height_, 0.f) : 0.f;
    pixelSize_ = std::clamp(pixelSize_, 1, Font::kMaxPixelSize);
    rebuild();
}

void WorldText::lateUpdate() {
    // Another text may have grown or restarted the shared atlas: place the glyphs again.
    Font* f = font();
    if (f && built_.mesh && f->atlas().generation() != built_.generation) rebuild();
}

void WorldText::rebuild() {
    if (!built_.mesh) built_.mesh = std::make_shared<Mesh>();
    Mesh& mesh = *built_.mesh;
    Font* f = font();
    // Placing glyphs can itself change the atlas, which spoils uvs already written. Such an
    // attempt is thrown away and started again, at most three times so that the loop ends.
    for (int attempt = 0; attempt < 3; ++attempt) {
        mesh.vertices.clear();
        mesh.indices.clear();
        fillBounds_ = Bounds{};
        if (!f || emit(mesh, *f)) break;
    }
    built_.generation = f ? f->atlas().generation() : 0;
    mesh.changed();
    // Without any quads the renderer gets no mesh, while the built one is kept for reuse.
    setMesh(mesh.vertices.empty() ? nullptr : built_.mesh);
    refreshMaterial();
}

bool WorldText::emit(Mesh& mesh, Font& f) {
    TextLayout layout;
    layout.build(f, TextLayout::decodeUtf8(text_), TextLayout::Settings{.pixelSize = pixelSize_});
    // Nothing to draw counts as success, so no retry follows; the check also keeps the division
    // below from a zero line height.
    if (layout.lines().empty() || layout.lineHeight() <= 0 || height_ <= 0) return true;
    // Taken after the layout is built, so only atlas changes during placement fail the attempt.
    const uint64_t generation = f.atlas().generation();
    const float unit = height_ / layout.lineHeight(); // world units per pixel
    const float blockHeight = layout.height() * unit;
    // The anchor's value is read as a 3 by 3 grid, row by row: 5 gives column 2 and row 1, so
    // lines end at the origin and the block is centred vertically.
    const int column = int(anchor_) % 3, row = int(anchor_) / 3;
    const float top = row == 0 ? 0.f : row == 1 ? blockHeight * 0.5f : blockHeight;
    const float ring = outlineWidth_ * height_;
    // Copies round the glyph (enough that a thick ring shows no notches), then the glyph on top.
    std::array<Vector2, kOutlineCopies + 1> offsets{};
    for (int i = 0; i < kOutlineCopies; ++i) {
        const float a = float(i) * 2.f * math::kPi / float(kOutlineCopies);
        offsets[size_t(i)] = Vector2(std::cos(a), std::sin(a)) * ring;
    }
    const int passes = ring > 0 ? kOutlineCopies + 1 : 1;
    // With a ring the passes run from 0 to 16; without one only pass 16, the fill, runs. The
    // fill's quads come last in the index order, which puts them over the outline in the same
    // plane.
    for (int pass = kOutlineCopies + 1 - passes; pass <= kOutlineCopies; ++pass) {
        const bool fill = pass == kOutlineCopies;
        const Vector2 shift = offsets[size_t(pass)];
        for (size_t i = 0; i < layout.lines().size(); ++i) {
            const TextLayout::Line& line = layout.lines()[i];
            const float w = line.width * unit;
            // Uses each line's own width, so lines of different lengths are aligned one by one.
            const float left = column == 0 ? 0.f : column == 1 ? -w * 0.5f : -w;
            // With an ascent of 100 and a line height of 160 pixels, the second baseline lies 260
            // pixels, times unit, below the top.
            const float baseline = top - (layout.ascent() + layout.lineHeight() * float(i)) * unit;
            for (const TextLayout::Glyph& g : line.glyphs) {
                const GlyphAtlas::Entry* e = f.atlasEntry(pixelSize_, g.codepoint);
                // A glyph without an atlas entry is skipped, but its neighbours keep their places
                // because positions come from the layout.
                if (!e) continue;
                const Vector2 a =
                    Vector2(left + (g.x + float(e->offsetX)) * unit, baseline + float(e->offsetY) * unit) + shift;
                const Vector2 b = a + Vector2(float(e->width), float(e->height)) * unit;
                addQuad(mesh, a, b, e->uvMin, e->uvMax, fill ? color_ : outlineColor_);
                if (fill) {
                    fillBounds_.encapsulate(Vector3(a, 0.f));
                    fillBounds_.encapsulate(Vector3(b, 0.f));
                }
            }
        }
    }
    return f.atlas().generation() == generation;
}

void WorldText::refreshMaterial() {
    // A default material is made only when there is none, so an assigned one is kept.
    if (!hasInstancedMaterial() && !sharedMaterial())
        setSharedMaterial(std::make_shared<Material>(ShaderPreset::Unlit));
    Material& m = material();
    Font* f = font();
    // Set on every rebuild because the atlas may have a different texture by then.
    m.setMainTexture(f ? f->atlas().texture() : nullptr);
    m.setRenderQueue(RenderQueue::kTransparent + sortingOrder_);
    // Only opaque is replaced, as it would show the quads as solid boxes; another blend mode
    // chosen on the material stays.
    if (m.blendMode() == BlendMode::Opaque) m.setBlendMode(BlendMode::Alpha);
}

Matrix4 WorldText::drawMatrix(const Camera* viewer) const {
    const Transform& t = transform();
    // A viewer passed in takes precedence over the main camera.
    if (billboard_ && !viewer) viewer = Camera::main();
    if (!billboard_ || !viewer) return t.localToWorldMatrix();
    // Scale applies first, then the viewer's rotation, then the position. The object's own
    // rotation is dropped, and the text plane ends up parallel to the viewer's image plane with
    // its readable -z side towards it.
    return glm::translate(Matrix4(1.f), t.position()) * glm::mat4_cast(viewer->transform().rotation()) *
           glm::scale(Matrix4(1.f), t.lossyScale());
}

} // namespace vr

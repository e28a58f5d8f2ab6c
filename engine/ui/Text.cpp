/*
 * Draws a string as textured quads from a font atlas. populateMesh calls emitGlyphs, which gets
 * its line layout through ensureLayout, in pixels, and divides by the canvas scale to return to
 * canvas units. Each cached result keeps a key of the inputs it was built from, including the
 * atlas generation, and is rebuilt when a fresh key differs. Drawing uses layout_; best fit and
 * the preferred sizes measure in measure_, so they leave the drawn lines alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"

namespace vr {

void Text::Describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text_)
        .field("font", &Text::font_)
        .field("fontSize", &Text::fontSize_)
        .field("lineSpacing", &Text::lineSpacing_)
        .field("alignment", &Text::alignment_)
        .field("horizontalOverflow", &Text::horizontalOverflow_)
        .field("verticalOverflow", &Text::verticalOverflow_)
        .field("resizeTextForBestFit", &Text::bestFit_)
        .field("resizeTextMinSize", &Text::minSize_)
        .field("resizeTextMaxSize", &Text::maxSize_);
}

// The setters only store. No dirty flag is needed, because the next key comparison notices the
// change, and setting an equal value costs no rebuild.
void Text::setText(std::string text) { text_ = std::move(text); }
void Text::setFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
void Text::setFontSize(int size) { fontSize_ = std::max(1, size); }
void Text::setLineSpacing(float spacing) { lineSpacing_ = spacing; }
void Text::setAlignment(TextAnchor a) { alignment_ = a; }
void Text::setHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
void Text::setVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }

void Text::setBestFit(bool on, int minSize, int maxSize) {
    bestFit_ = on;
    minSize_ = std::max(1, minSize);
    maxSize_ = std::max(minSize_, maxSize);
}

// Const callers such as meshStale can be the first to need the face, so the members it fills are
// mutable.
Font* Text::font() const {
    if (!font_ && !triedDefault_) {
        // Shared through the asset cache; asked once per text so a missing face logs once.
        triedDefault_ = true;
        font_ = Font::defaultFont();
    }
    return font_.get();
}

std::shared_ptr<Texture> Text::mainTexture() const {
    Font* f = font();
    return f ? f->atlas().texture() : nullptr;
}

const GlyphAtlas* Text::glyphAtlas() const {
    Font* f = font();
    return f ? &f->atlas() : nullptr;
}

// Callers divide by this, so a zero, negative or non-finite canvas factor falls back to 1.
float Text::pixelScale() const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.f;
    return s > 0 && std::isfinite(s) ? s : 1.f;
}

TextLayout::Settings Text::settingsFor(int size, float scale, float width) const {
    TextLayout::Settings s;
    // Font size 14 at scale 1.5 gives 21 pixels; the clamp keeps extreme scales within what the
    // font accepts.
    s.pixelSize = std::clamp(int(std::lround(size * scale)), 1, Font::kMaxPixelSize);
    s.lineSpacing = lineSpacing_;
    // A negative width means unbounded and turns wrapping off whatever the overflow mode.
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && width >= 0;
    s.wrapWidth = width * scale;
    return s;
}

Text::Params Text::paramsFor(const UiRect& rect) const {
    Params k;
    k.font = font();
    k.fontSize = fontSize_;
    k.lineSpacing = lineSpacing_;
    k.scale = pixelScale();
    k.width = rect.width;
    k.height = rect.height;
    k.alignment = alignment_;
    k.horizontal = horizontalOverflow_;
    k.vertical = verticalOverflow_;
    k.bestFit = bestFit_;
    k.minSize = minSize_;
    k.maxSize = maxSize_;
    // font() above may just have filled font_, so it has to run before this access.
    k.atlasGeneration = k.font ? font_->atlas().generation() : 0;
    return k;
}

Text::Key Text::keyFor(const UiRect& rect) const { return {text_, paramsFor(rect)}; }

int Text::fitSize(const UiRect& rect, float scale) {
    // The largest size whose laid-out text fits the rect; the smallest when none does.
    const std::u32string cps = TextLayout::decodeUtf8(text_);
    // Binary search over whole sizes, assuming a larger size never fits better. For 10 to 40 the
    // first try is 25, then 26 to 40 or 10 to 24, so at most five layouts are built.
    int lo = minSize_, hi = maxSize_, best = minSize_;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        measure_.build(*font_, cps, settingsFor(mid, scale, rect.width));
        // Both sides are pixels; the half pixel absorbs rounding.
        const bool fits = measure_.width() <= rect.width * scale + 0.5f && measure_.height() <= rect.height * scale + 0.5f;
        if (fits) best = mid, lo = mid + 1;
        else hi = mid - 1;
    }
    return best;
}

// A default key has scale 0, which pixelScale cannot return, so the first call always builds.
void Text::ensureLayout(const UiRect& rect) {
    Key k = keyFor(rect);
    if (k == layoutKey_) return;
    if (!k.params.font) {
        layout_ = TextLayout{};
        // Stored without a font too, so later calls return early until something changes.
        layoutKey_ = std::move(k);
        return;
    }
    drawnSize_ = bestFit_ ? fitSize(rect, k.params.scale) : fontSize_;
    layout_.build(*font_, TextLayout::decodeUtf8(text_), settingsFor(drawnSize_, k.params.scale, rect.width));
    layoutKey_ = std::move(k);
}

const TextLayout& Text::layout() {
    ensureLayout(rectTransform()->rect());
    return layout_;
}

int Text::cachedFontSize() {
    // Called for its side effect: ensureLayout brings drawnSize_ up to date.
    layout();
    return drawnSize_;
}

float Text::preferredWidth() {
    // Width -1 stands for no wrapping, and the constant rect keeps the cached value valid when the
    // real one is resized.
    UiRect unbounded{0, 0, -1, 0};
    Key k = keyFor(unbounded);
    if (!(k == widthKey_)) {
        preferredWidth_ = 0;
        if (k.params.font) {
            measure_.build(*font_, TextLayout::decodeUtf8(text_), settingsFor(fontSize_, k.params.scale, -1));
            // Back to canvas units: 150 pixels at scale 1.5 are 100.
            preferredWidth_ = measure_.width() / k.params.scale;
        }
        widthKey_ = std::move(k);
    }
    return preferredWidth_;
}

float Text::preferredHeight() {
    const UiRect r = rectTransform()->rect();
    // Height is left at 0 in the key because it does not affect wrapping, so changing only the
    // rect's height does not measure again.
    Key k = keyFor({0, 0, r.width, 0});
    if (!(k == heightKey_)) {
        preferredHeight_ = 0;
        if (k.params.font) {
            measure_.build(*font_, TextLayout::decodeUtf8(text_), settingsFor(fontSize_, k.params.scale, r.width));
            preferredHeight_ = measure_.height() / k.params.scale;
        }
        heightKey_ = std::move(k);
    }
    return preferredHeight_;
}

// Asked for every text every frame: compared in place, without copying the text into a key.
bool Text::meshStale() const {
    return builtKey_.text != text_ || !(builtKey_.params == paramsFor(rectTransform()->rect()));
}

// Each failed attempt clears the whole vector, the third included, so no quads with outdated UVs
// remain. builtKey_ then still holds the earlier generation and meshStale asks for another build.
void Text::populateMesh(std::vector<UiVertex>& out, const UiRect& rect) {
    // Growing the atlas mid-build moves earlier glyphs: build once more with the final UVs.
    for (int attempt = 0; attempt < 3 && !emitGlyphs(out, rect); ++attempt) out.clear();
}

bool Text::emitGlyphs(std::vector<UiVertex>& out, const UiRect& rect) {
    ensureLayout(rect);
    // Copied before any glyph is fetched, so an atlas change during the loop below leaves this key
    // out of date.
    builtKey_ = layoutKey_;
    if (!font_ || layout_.lines().empty()) return true;
    const float scale = layoutKey_.params.scale, unit = 1.f / scale;
    const int px = settingsFor(drawnSize_, scale, rect.width).pixelSize;
    int visible = int(layout_.lines().size());
    // Drops whole lines from the bottom, possibly all of them. With line and font height 20 and a
    // 50 pixel rect, three lines need 60 and two need 40, so two stay.
    if (verticalOverflow_ == VerticalWrapMode::Truncate)
        while (visible > 0 && layout_.height(visible) > rect.height * scale + 0.5f) --visible;
    const float blockHeight = layout_.height(visible) * unit;
    // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, giving column 2,
    // row 1.
    const int column = int(alignment_) % 3, row = int(alignment_) / 3;
    const float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.y + blockHeight;
    const Color color = vertexColor();
    const uint64_t generation = font_->atlas().generation();
    for (int i = 0; i < visible; ++i) {
        const TextLayout::Line& line = layout_.lines()[size_t(i)];
        const float w = line.width * unit;
        const float left = column == 0 ? rect.x : column == 1 ? rect.center().x - w * 0.5f : rect.xMax() - w;
        // Y grows upwards, so lines step down from top. With ascent 16, line height 20 and scale
        // 2, the second baseline lies 18 units below it.
        const float baseline = top - (layout_.ascent() + layout_.lineHeight() * float(i)) * unit;
        for (const TextLayout::Glyph& g : line.glyphs) {
            const GlyphAtlas::Entry* e = font_->atlasEntry(px, g.codepoint);
            // A glyph without an entry is skipped but its space stays, since pen positions were
            // fixed by the layout.
            if (!e) continue;
            const Vector2 a(left + (g.x + float(e->offsetX)) * unit, baseline + float(e->offsetY) * unit);
            addQuad(out, a, a + Vector2(float(e->width), float(e->height)) * unit, e->uvMin, e->uvMax, color);
        }
    }
    return font_->atlas().generation() == generation;
}

VR_REGISTER_COMPONENT(Text);

} // namespace vr

/*
 * Keeps a font file's bytes in memory and opens one SDL_ttf face per pixel size from them.
 * Metrics, kerning, glyph advances and atlas bitmaps go through face(), which opens a size on
 * first use; glyph() and atlasEntry() then cache their answers, failures included.
 * renderOutlined() opens a separate face and caches nothing. The cached faces read straight from
 * data_, so it must stay unchanged and alive until they are closed.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace vr {
namespace {

bool ensureTtf() {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return false;
}

// Size in the high 32 bits, code point in the low: size 16 with 'A' (0x41) gives 0x1000000041.
uint64_t glyphKey(int size, char32_t cp) { return (uint64_t(uint32_t(size)) << 32) | cp; }

// A surface in ARGB8888 (owned), or null.
SDL_Surface* renderArgb(TTF_Font* f, const std::string& utf8) {
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    return s;
}

// Reads the alpha byte, so 0x80FFFFFF gives 128/255, about 0.5. Outside the surface it gives 0,
// which lets renderOutlined() sample the fill at negative offsets.
float coverageAt(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0.f;
    return float(static_cast<const uint32_t*>(s->pixels)[size_t(y) * (s->pitch / 4) + x] >> 24) / 255.f;
}

const bool kLoader = AssetDatabase::registerLoader(
    {typeid(Font), {".ttf", ".ttc", ".otf"}, [](const std::filesystem::path& f, const std::string& p) {
         return std::static_pointer_cast<Asset>(Font::loadFile(f, p));
     }});

} // namespace

Font::~Font() {
    for (auto& [size, f] : faces_) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::loadFile(const std::filesystem::path& file, const std::string& resourcePath) {
    if (!ensureTtf()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    auto font = std::make_shared<Font>();
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->setPath(resourcePath.empty() ? file.string() : resourcePath);
    // Opening at 16 tests that the bytes are a font, and that face stays cached. A missing file
    // leaves data_ empty.
    if (font->data_.empty() || !font->face(16)) {
        Log::error("Font " + file.string() + " is missing or not a font file");
        return nullptr;
    }
    return font;
}

std::shared_ptr<Font> Font::defaultFont() { return AssetDatabase::instance().load<Font>(kDefaultPath); }

_TTF_Font* Font::face(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = faces_.find(pixelSize);
    if (it != faces_.end()) return it->second;
    // The stream does not copy data_. The 1 passed below makes SDL_ttf free the stream, also when
    // the open fails.
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), int(data_.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        Log::error("Font " + path() + " cannot open at size " + std::to_string(pixelSize) + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    faces_[pixelSize] = f;
    return f;
}

Font::Metrics Font::metrics(int pixelSize) {
    TTF_Font* f = face(pixelSize);
    if (!f) return {};
    return {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

// Keyed by the size as asked, while face() clamps: 600 and 512 are separate entries with equal
// values. When no face opens, a glyph with zero advance is cached and returned from then on.
Font::Glyph Font::glyph(int pixelSize, char32_t cp) {
    const uint64_t k = glyphKey(pixelSize, cp);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) return it->second;
    Glyph g;
    if (TTF_Font* f = face(pixelSize)) {
        int minx, maxx, miny, maxy, advance;
        g.provided = TTF_GlyphIsProvided32(f, cp) != 0;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    }
    return glyphs_[k] = g;
}

int Font::kerning(int pixelSize, char32_t previous, char32_t cp) {
    TTF_Font* f = face(pixelSize);
    if (!f || !previous) return 0;
    // Limits how far a pair can be pulled together: at size 20, -35 becomes -20.
    return std::max(-pixelSize, TTF_GetFontKerningSizeGlyphs32(f, previous, cp));
}

// The returned pointer holds until the atlas starts over, which clears its entries. Growth
// rescales the UVs in place, so copied UVs go stale even then.
const GlyphAtlas::Entry* Font::atlasEntry(int pixelSize, char32_t cp) {
    if (const GlyphAtlas::Entry* e = atlas_.find(pixelSize, cp)) return e->width > 0 ? e : nullptr;
    TTF_Font* f = face(pixelSize);
    SDL_Surface* raw = f ? TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) {
        // A zero-size entry marks the glyph as blank, so the next call stops at find() and does
        // not rasterise again.
        atlas_.add(pixelSize, cp, 0, 0, nullptr, 0, 0);
        return nullptr;
    }
    // Crop the cell to the inked pixels; the cell's top-left sits at the pen, ascent above
    // the baseline.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        return uint8_t(static_cast<const uint32_t*>(s->pixels)[size_t(y) * (s->pitch / 4) + x] >> 24);
    };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    const GlyphAtlas::Entry* entry = nullptr;
    if (x1 < 0) {
        atlas_.add(pixelSize, cp, 0, 0, nullptr, 0, 0);
    } else {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<uint8_t> coverage(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) coverage[size_t(y) * w + x] = alphaAt(x0 + x, y0 + y);
        const int ascent = TTF_FontAscent(f);
        // Turns top-down rows into an offset from the baseline: with ascent 15, a last inked row
        // of 14 gives 0, standing on the baseline, and 17 gives -3, hanging below it.
        entry = &atlas_.add(pixelSize, cp, w, h, coverage.data(), x0, ascent - (y1 + 1));
    }
    SDL_FreeSurface(s);
    return entry;
}

Font::Image Font::renderOutlined(int pixelSize, const std::string& utf8, int outline, Color fill, Color ring) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize / 2);
    // A face of its own: an outline setting would leak into the shared faces' glyph caches.
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), int(data_.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) return {};
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontOutline(f, outline);
    SDL_Surface* ringSurface = renderArgb(f, utf8);
    TTF_SetFontOutline(f, 0);
    SDL_Surface* fillSurface = renderArgb(f, utf8);
    TTF_CloseFont(f);
    Image out;
    if (ringSurface && fillSurface) {
        // The fill sits `outline` pixels in from the ring's corner; fill over ring, straight alpha.
        out.width = ringSurface->w;
        out.height = ringSurface->h;
        out.rgba.resize(size_t(out.width) * out.height * 4);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                const float a = coverageAt(fillSurface, x - outline, y - outline) * fill.a;
                // The ring shows only where the fill leaves room: fill 0.5 over a full opaque ring
                // gives a = 0.5, b = 0.5 and alpha = 1, and each channel is the mean of both
                // colours.
                const float b = coverageAt(ringSurface, x, y) * ring.a * (1.f - a);
                const float alpha = a + b;
                auto channel = [&](float f, float r) { return alpha > 0 ? (f * a + r * b) / alpha : 0.f; };
                // Rows are written bottom-up: with height 30, surface row 0 goes to row 29.
                uint8_t* px = &out.rgba[(size_t(out.height - 1 - y) * out.width + x) * 4];
                px[0] = uint8_t(std::lround(channel(fill.r, ring.r) * 255.f));
                px[1] = uint8_t(std::lround(channel(fill.g, ring.g) * 255.f));
                px[2] = uint8_t(std::lround(channel(fill.b, ring.b) * 255.f));
                px[3] = uint8_t(std::lround(alpha * 255.f));
            }
    }
    // Checked one by one, as either render may have failed alone; the image is then left empty.
    if (ringSurface) SDL_FreeSurface(ringSurface);
    if (fillSurface) SDL_FreeSurface(fillSurface);
    return out;
}

} // namespace vr

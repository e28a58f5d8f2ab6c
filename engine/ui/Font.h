#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/ui/GlyphAtlas.h"

struct _TTF_Font;

namespace vr {

// A TrueType face (".ttf", ".ttc", ".otf") read once into memory and opened by SDL_ttf at each
// pixel size asked for, with its glyph metrics and atlas. Main thread only.
class Font : public Asset {
public:
    static constexpr const char* kDefaultPath = "Font/wqy-microhei";
    static constexpr int kMaxPixelSize = 512;

    struct Metrics {
        int ascent = 0, descent = 0, lineSkip = 0; // pixels; descent is negative
    };
    struct Glyph {
        int advance = 0;
        bool provided = false;
    };

    ~Font() override;
    static std::shared_ptr<Font> loadFile(const std::filesystem::path& file, const std::string& resourcePath = {});
    // The game's face from the resource tree (null, with one error, when it is missing).
    static std::shared_ptr<Font> defaultFont();

    Metrics metrics(int pixelSize);
    Glyph glyph(int pixelSize, char32_t codepoint);
    int kerning(int pixelSize, char32_t previous, char32_t codepoint);
    // The glyph's place in the atlas, rasterised on first use. Null for blank glyphs.
    const GlyphAtlas::Entry* atlasEntry(int pixelSize, char32_t codepoint);
    GlyphAtlas& atlas() { return atlas_; }

    // `text` drawn in `fill`, ringed by `outline` pixels of `ring`, as RGBA rows bottom-up: the
    // line's whole height by the text's advance (plus the ring), so digits share one baseline
    // and box (digit and icon sprites). Empty when the face cannot draw it.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    Image renderOutlined(int pixelSize, const std::string& utf8, int outline, Color fill, Color ring);

private:
    _TTF_Font* face(int pixelSize);

    std::vector<unsigned char> data_;
    std::map<int, _TTF_Font*> faces_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    GlyphAtlas atlas_;
};

} // namespace vr

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vr {

class Font;

// Lines of a text at one pixel size: greedy wrapping at spaces and between CJK characters
// (never before closing punctuation), explicit line feeds, words longer than a line split
// between characters. All numbers are pixels.
class TextLayout {
public:
    struct Glyph {
        char32_t codepoint;
        float x; // pen position on the line
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0; // without trailing spaces
    };
    struct Settings {
        int pixelSize = 14;
        float lineSpacing = 1.f;
        bool wrap = false;
        float wrapWidth = 0;
    };

    static std::u32string decodeUtf8(std::string_view text);
    static bool isCjk(char32_t c);

    void build(Font& font, const std::u32string& text, const Settings& settings);

    const std::vector<Line>& lines() const { return lines_; }
    float width() const;       // widest line
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    // Height of the first n lines (all when n < 0).
    float height(int n = -1) const;

private:
    std::vector<Line> lines_;
    float lineHeight_ = 0;
    float fontHeight_ = 0;
    float ascent_ = 0;
};

} // namespace vr

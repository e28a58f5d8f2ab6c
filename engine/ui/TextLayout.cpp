/*
 * Decodes UTF-8 and breaks it into lines of positioned glyphs for one pixel size. build walks the
 * code points once, keeping a pen position and the latest place the line may break; on overflow it
 * moves the glyphs after that place to a new line. The width and height queries then read the
 * finished lines, so build must run first.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace vr {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Punctuation that must not start a line.
bool closesLine(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、！？；：）」』】》〉”’…,.!?;:)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

} // namespace

std::u32string TextLayout::decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Number of continuation bytes the lead byte announces, or -1 when it cannot start a
        // sequence. E2 82 AC gives 2 and decodes to 0x20AC.
        int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = n >= 0 && i + n < s.size() + (n == 0 ? 1 : 0);
        for (int k = 1; ok && k <= n; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 2) ok = false;
            else c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) { // a broken byte becomes a replacement character, the rest stays readable
            out.push_back(0xFFFD);
            // Advances one byte only, so a valid character right after the broken byte is still
            // decoded. A lone E2 82 at the end yields two replacements.
            ++i;
            continue;
        }
        out.push_back(c);
        i += n + 1;
    }
    return out;
}

bool TextLayout::isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

void TextLayout::build(Font& font, const std::u32string& text, const Settings& st) {
    lines_.clear();
    const Font::Metrics m = font.metrics(st.pixelSize);
    fontHeight_ = float(m.ascent - m.descent);
    lineHeight_ = float(m.lineSkip) * st.lineSpacing;
    ascent_ = float(m.ascent);
    if (text.empty()) return;
    // A limit of 0 means no wrapping, so a wrap width of zero also leaves lines whole.
    const float limit = st.wrap ? std::max(st.wrapWidth, 0.f) : 0.f;

    Line line;
    float pen = 0;
    int breakAt = -1; // index in line.glyphs where the line may break (the next line starts there)
    char32_t previous = 0;
    // Trailing spaces are removed before measuring. A line with no glyphs is still stored, with
    // width 0, so blank lines take up height.
    auto finish = [&](Line& l) {
        while (!l.glyphs.empty() && isSpace(l.glyphs.back().codepoint)) l.glyphs.pop_back();
        float w = 0;
        if (!l.glyphs.empty()) {
            const Glyph& last = l.glyphs.back();
            w = last.x + float(font.glyph(st.pixelSize, last.codepoint).advance);
        }
        l.width = w;
        lines_.push_back(std::move(l));
        l = Line{};
    };
    // Moves glyphs [from, end) to a fresh line, re-penned from 0, skipping leading spaces.
    auto carry = [&](int from) {
        Line next;
        // Negative until the first kept glyph sets it. Pens 30 and 40 become 0 and 10.
        float shift = -1;
        for (size_t k = size_t(from); k < line.glyphs.size(); ++k) {
            Glyph g = line.glyphs[k];
            if (shift < 0 && isSpace(g.codepoint)) continue;
            if (shift < 0) shift = g.x;
            g.x -= shift;
            next.glyphs.push_back(g);
        }
        line.glyphs.resize(size_t(from));
        finish(line);
        line = std::move(next);
        pen = line.glyphs.empty() ? 0 : line.glyphs.back().x + float(font.glyph(st.pixelSize, line.glyphs.back().codepoint).advance);
        breakAt = -1;
    };

    for (char32_t c : text) {
        // Skipped so that CR LF counts as one line break.
        if (c == U'\r') continue;
        if (c == U'\n') {
            finish(line);
            pen = 0;
            breakAt = -1;
            previous = 0;
            continue;
        }
        const Font::Glyph g = font.glyph(st.pixelSize, c);
        pen += float(font.kerning(st.pixelSize, previous, c));
        const int index = int(line.glyphs.size());
        // Break opportunities: after a space, before and after a CJK character.
        if (index > 0 && !closesLine(c)) {
            const char32_t before = line.glyphs.back().codepoint;
            if (isSpace(before) || isCjk(c) || isCjk(before)) breakAt = index;
        }
        // Spaces may run past the limit, as finish trims them, and a first glyph wider than the
        // limit stays put. With advances of 10 and limit 50, the second b of "aaa bbb" would end
        // at 60, so the first b moves down with it.
        if (limit > 0 && !isSpace(c) && pen + float(g.advance) > limit && index > 0) {
            carry(breakAt > 0 ? breakAt : index);
        }
        line.glyphs.push_back({c, pen});
        pen += float(g.advance);
        previous = c;
    }
    // Also runs after a final line feed, which therefore adds an empty last line.
    finish(line);
}

float TextLayout::width() const {
    float w = 0;
    for (const Line& l : lines_) w = std::max(w, l.width);
    return w;
}

float TextLayout::height(int n) const {
    const int count = n < 0 ? int(lines_.size()) : std::min(n, int(lines_.size()));
    if (count == 0) return 0;
    // Line spacing applies between lines only: three lines with line height 20 and font height 16
    // take 56.
    return lineHeight_ * float(count - 1) + fontHeight_;
}

} // namespace vr

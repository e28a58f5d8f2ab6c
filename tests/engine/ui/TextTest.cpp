/*
 * Checks text measuring, wrapping, best fit and mesh building against the default font. Expected
 * widths are ranges, or come from widthOf() measuring the same words, so the tests do not depend
 * on exact glyph sizes. wrap() and widthOf() drive TextLayout directly in pixels, while makeText()
 * puts a Text on the fixture's canvas, where sizes are in canvas units; the two differ by the
 * canvas scale of 0.5.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/LogCapture.h"

using namespace vr;
using namespace vr::test;

namespace {

class TextTest : public UiFixture {
protected:
    // The font is loaded here and not in a constructor because ASSERT_TRUE needs a void function
    // to return from; its failure also keeps the test body from running with a null font.
    void SetUp() override {
        font = Font::defaultFont();
        ASSERT_TRUE(font) << "assets/Font/wqy-microhei.ttc";
    }
    // Wrapping is on and limited to `width` here; widthOf() turns it off, so it gives the full
    // width of an unbroken line.
    std::vector<std::u32string> wrap(const std::string& text, float width, int size = 20) {
        TextLayout layout;
        layout.build(*font, TextLayout::decodeUtf8(text), {size, 1.f, true, width});
        std::vector<std::u32string> lines;
        for (const auto& l : layout.lines()) {
            std::u32string s;
            for (const auto& g : l.glyphs) s += g.codepoint;
            lines.push_back(s);
        }
        return lines;
    }
    float widthOf(const std::string& text, int size = 20) {
        TextLayout layout;
        layout.build(*font, TextLayout::decodeUtf8(text), {size, 1.f, false, 0});
        return layout.width();
    }
    Text* makeText(const std::string& text, Vector2 size, int fontSize) {
        RectTransform* r = makeRect(root(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* t = r->gameObject()->addComponent<Text>();
        t->setText(text);
        t->setFontSize(fontSize);
        return t;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextTest, MeasuresChineseAndEnglish) {
    // CJK glyphs are a full em wide; Latin letters narrower, and longer text is wider.
    EXPECT_NEAR(widthOf("中", 40), 40.f, 2.f);
    EXPECT_NEAR(widthOf("健康跑酷", 40), 160.f, 8.f);
    const float hello = widthOf("Hello", 40);
    EXPECT_GT(hello, 60.f);
    EXPECT_LT(hello, 160.f);
    EXPECT_GT(widthOf("Hello world", 40), hello);
    EXPECT_EQ(widthOf(""), 0.f);
}

TEST_F(TextTest, WrapsEnglishAtSpacesAndChineseBetweenCharacters) {
    // Trailing spaces do not count towards a line's width.
    EXPECT_EQ(widthOf("Vital "), widthOf("Vital"));
    auto lines = wrap("Vital Run is fun", widthOf("Vital Run") + 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], U"Vital Run");
    EXPECT_EQ(lines[1], U"is fun");

    // Four characters a line, and a comma never starts one.
    lines = wrap("今天跑步真开心，明天继续", 4 * 20 + 1);
    // 81 pixels hold four characters of 20, so twelve characters need three lines or more.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], U"今天跑步");
    for (const auto& l : lines) EXPECT_NE(l.front(), U'，');
    // Mixed: the English word stays whole.
    lines = wrap("开始 Start 游戏", widthOf("开始 Start") + 1);
    EXPECT_EQ(lines[0], U"开始 Start");
    // A word longer than the line is split between letters, and line feeds always break.
    lines = wrap("Supercalifragilistic", widthOf("Super") + 1);
    EXPECT_GT(lines.size(), 2u);
    EXPECT_EQ(wrap("one\ntwo", 1000).size(), 2u);
}

TEST_F(TextTest, BrokenUtf8IsReplacedNotDropped) {
    // The literal is split because \xff followed directly by b would be read as one longer hex
    // escape. 0xFF cannot occur in UTF-8, and E4 BD is a three-byte character cut short; each bad
    // byte gives one U+FFFD.
    const std::u32string s = TextLayout::decodeUtf8("a\xff" "b\xe4\xbd");
    EXPECT_EQ(s, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
}

TEST_F(TextTest, PreferredSizeAndBestFit) {
    // Canvas scale is 0.5, so a 40-unit font rasterises at 20 pixels; sizes read in units.
    Text* t = makeText("设置 Settings", {1000, 100}, 40);
    EXPECT_NEAR(t->preferredWidth(), 2 * widthOf("设置 Settings", 20), 1.f);
    EXPECT_GT(t->preferredHeight(), 40.f);
    EXPECT_LT(t->preferredHeight(), 80.f);

    Text* fit = makeText("这是一段很长的说明文字 with words", {300, 60}, 40);
    // Best fit may go either way from the set size: this text must shrink below its 40, and the
    // short one further down must grow past its 20.
    fit->setBestFit(true, 10, 80);
    EXPECT_LT(fit->cachedFontSize(), 40);
    EXPECT_GE(fit->cachedFontSize(), 10);
    Text* roomy = makeText("OK", {600, 300}, 20);
    roomy->setBestFit(true, 10, 80);
    EXPECT_GT(roomy->cachedFontSize(), 60);
}

TEST_F(TextTest, MeshQuadsFollowAlignmentAndOutlineAddsCopies) {
    Text* t = makeText("AB", {400, 200}, 40);
    t->setAlignment(TextAnchor::MiddleRight);
    const auto quadsRight = t->mesh();
    ASSERT_EQ(quadsRight.size(), 12u); // two glyphs, six vertices each
    float maxX = -1e9f;
    for (const auto& v : quadsRight) maxX = std::max(maxX, v.position.x);
    // Positions are measured from the rect's centre, so the right edge of a 400-wide rect is at
    // 200.
    EXPECT_NEAR(maxX, 200.f, 6.f);

    t->gameObject()->addComponent<Outline>();
    // 60 is 12 x 5: the fill and four outline copies.
    EXPECT_EQ(t->mesh().size(), 60u);
    // Every glyph sampled from the font's atlas, which now holds them.
    EXPECT_EQ(t->mainTexture(), font->atlas().texture());
    EXPECT_GE(font->atlas().stats().glyphs, 2);
}

TEST_F(TextTest, ChangingTextReusesCachedGlyphs) {
    Text* t = makeText("0123456789", {600, 100}, 40);
    // The first mesh puts all ten digits into the atlas, so the numbers set below need no new
    // glyph.
    t->mesh();
    const auto before = font->atlas().stats();
    for (int i = 0; i < 50; ++i) {
        t->setText(std::to_string(i * 7919 % 10000));
        t->mesh();
    }
    EXPECT_EQ(font->atlas().stats().glyphs, before.glyphs) << "digits are all cached already";
}

TEST_F(TextTest, TruncateHidesLinesThatDoNotFit) {
    Text* t = makeText("one\ntwo\nthree", {400, 50}, 40);
    // A 50-unit rect has room for one line at size 40 but not two. Overflow then shows all 3 + 3 +
    // 5 letters.
    EXPECT_EQ(t->mesh().size(), 3u * 6u); // "one" only
    t->setVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(t->mesh().size(), 11u * 6u);
}

TEST_F(TextTest, MissingFontFileLogsOnce) {
    LogCapture log;
    EXPECT_EQ(Font::loadFile("/nonexistent/face.ttf"), nullptr);
    EXPECT_EQ(log.errors().size(), 1u);
}

} // namespace

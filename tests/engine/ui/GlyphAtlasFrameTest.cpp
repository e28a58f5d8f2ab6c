#include "tests/engine/ui/UiFixture.h"

#include <filesystem>

#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

using namespace vr;
using namespace vr::test;

namespace {

// Labels sharing a font of their own (a fresh atlas, whatever other tests rasterised), on
// the fixture's canvas at half scale: a font size of 2n draws n-pixel glyphs.
class GlyphAtlasFrameTest : public UiFixture {
protected:
    void freshFont() {
        const auto file = AssetDatabase::instance().root() / "Font/wqy-microhei.ttc";
        font = Font::loadFile(file);
        ASSERT_TRUE(font) << file;
    }
    Text* label(const std::string& text, int fontSize, Vector2 at) {
        RectTransform* r = makeRect(root(), "Label", Vector2(0.5f), Vector2(0.5f), at, {1080, 1900});
        auto* t = r->gameObject()->addComponent<Text>();
        t->setFont(font);
        t->setText(text);
        t->setFontSize(fontSize);
        t->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        t->setVerticalOverflow(VerticalWrapMode::Overflow);
        labels.push_back(r->gameObject());
        return t;
    }
    CanvasBatcher::Stats batch(std::vector<UiDrawCommand>& commands) {
        UiSystem::tryCurrent()->layout();
        CanvasBatcher::Stats stats;
        CanvasBatcher::build(*canvas, {540, 960}, commands, &stats);
        return stats;
    }
    static std::string cjk(char32_t first, int count) {
        std::u32string s;
        for (int i = 0; i < count; ++i) s += char32_t(first + char32_t(i));
        std::string utf8;
        for (char32_t c : s) { // all in the three-byte range
            utf8 += char(0xE0 | (c >> 12));
            utf8 += char(0x80 | ((c >> 6) & 0x3F));
            utf8 += char(0x80 | (c & 0x3F));
        }
        return utf8;
    }

    std::shared_ptr<Font> font;
    std::vector<SceneObject*> labels;
};

TEST_F(GlyphAtlasFrameTest, LabelsBatchedBeforeTheAtlasChangesShowTheirOwnGlyphs) {
    struct Case {
        const char* what;
        int filler;    // 400-pixel glyphs drawn the frame before, then removed
        int newcomers; // big glyphs of a label added after the first one
        int newcomerSize;
    };
    const Case cases[] = {
        {"the atlas grows", 0, 20, 240},
        {"the atlas starts over", 16, 8, 800},
    };
    for (const Case& c : cases) {
        freshFont();
        Text* first = label("Vital Run 健康", 40, {0, 0});
        Text* filler = c.filler ? label(cjk(U'\u4E00', c.filler), 800, {0, 0}) : nullptr;
        std::vector<UiDrawCommand> commands;
        batch(commands);
        const uint64_t before = font->atlas().generation();
        if (filler) {
            std::erase(labels, filler->gameObject());
            filler->gameObject()->destroyNow();
        }

        label(cjk(U'\u5000', c.newcomers), c.newcomerSize, {0, 0});
        commands.clear();
        const CanvasBatcher::Stats stats = batch(commands);
        ASSERT_NE(font->atlas().generation(), before) << c.what << ": the case must change the atlas";
        EXPECT_EQ(font->atlas().stats().resets, c.filler ? 1u : 0u) << c.what;
        EXPECT_EQ(stats.passes, 2) << c.what;

        // The first label's quads in this frame are the ones it builds against the atlas now.
        const std::vector<UiVertex>& now = first->mesh();
        ASSERT_FALSE(now.empty());
        ASSERT_FALSE(commands.empty());
        ASSERT_GE(commands[0].triangles.size(), now.size());
        for (size_t i = 0; i < now.size(); ++i)
            ASSERT_EQ(commands[0].triangles[i].uv, now[i].uv) << c.what << ": vertex " << i;

        // A steady frame needs one pass.
        commands.clear();
        EXPECT_EQ(batch(commands).passes, 1) << c.what;
        for (SceneObject* o : labels) o->destroyNow();
        labels.clear();
    }
}

} // namespace

// Text drawn as a sprite in the game's face (the HUD's digits): white fill inside a dark ring,
// upright, every digit in one box, and a clear error for a description that cannot be drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/SpriteDescription.h"

using namespace vr;

namespace {

class GlyphSprite : public ::testing::Test {
protected:
    GlyphSprite() {
        const char* assets = std::getenv("VITALRUN_ASSETS");
        AssetDatabase::instance().setRoot(assets ? assets : "assets");
    }
    static std::shared_ptr<Sprite> Digit(const char* text) {
        return Sprite::glyph(text, 96, 6, Color{1, 1, 1, 1}, Color::fromHex(0x2D3047));
    }
};

// Opaque pixels in a band of rows, from `from` to `to` as fractions of the height (0 = bottom).
int InkIn(const Texture& t, float from, float to) {
    int n = 0;
    for (int y = int(from * t.height()); y < int(to * t.height()); ++y)
        for (int x = 0; x < t.width(); ++x) n += t.pixels()[(size_t(y) * t.width() + x) * 4 + 3] > 128;
    return n;
}

TEST_F(GlyphSprite, DigitsAreWhiteInADarkRingUprightAndShareOneBox) {
    const auto eight = Digit("8");
    ASSERT_TRUE(eight && eight->texture);
    const Texture& t = *eight->texture;
    bool white = false, ring = false;
    for (size_t i = 0; i < t.pixels().size(); i += 4) {
        const uint8_t* p = &t.pixels()[i];
        if (p[3] == 255 && p[0] == 255 && p[1] == 255 && p[2] == 255) white = true;
        if (p[3] == 255 && p[0] == 0x2D && p[1] == 0x30 && p[2] == 0x47) ring = true;
    }
    EXPECT_TRUE(white && ring);
    EXPECT_EQ(t.pixels()[3], 0) << "the corner stays clear";
    // A seven's bar is at its top: rows run bottom-up, so the top rows hold more ink.
    const auto seven = Digit("7");
    ASSERT_TRUE(seven && seven->texture);
    EXPECT_GT(InkIn(*seven->texture, 0.6f, 0.8f), InkIn(*seven->texture, 0.2f, 0.4f));
    for (const char* d : {"0", "1", "4", "9"}) {
        const auto other = Digit(d);
        ASSERT_TRUE(other) << d;
        EXPECT_EQ(other->nativeSize(), eight->nativeSize()) << d;
    }
}

TEST_F(GlyphSprite, DescriptionsMakeGlyphsOrNameTheirFault) {
    struct Case {
        const char* json;
        bool loads;
    } cases[] = {{R"({"glyph": {"text": "5", "size": 64, "outline": 4, "outlineColor": "#2D3047"}})", true},
                 {R"({"glyph": {"size": 64}})", false},
                 {R"({"glyph": {"text": "5", "size": "big"}})", false},
                 {R"({"glyph": {"text": "5", "size": 64, "color": "white"}})", false}};
    for (const Case& c : cases) {
        const auto loaded = ui_test::LoadDescription(c.json, "UI/Digits/5");
        EXPECT_EQ(loaded.sprite != nullptr, c.loads) << c.json;
        EXPECT_EQ(loaded.errors, c.loads ? 0u : 1u) << c.json;
    }
}

} // namespace

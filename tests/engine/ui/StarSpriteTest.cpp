// Procedural star shapes: five tips with the first straight up, empty notches between them,
// and a clear error for a description that cannot be a star.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/SpriteDescription.h"

using namespace vr;

namespace {

constexpr int kSize = 128;

// Alpha at `radius` pixels from the centre in the direction `degrees` (0 = right, 90 = up).
int alphaAt(const Sprite& s, float degrees, float radius) {
    const float a = degrees * math::kDeg2Rad;
    const int x = int(kSize * 0.5f + std::cos(a) * radius), y = int(kSize * 0.5f + std::sin(a) * radius);
    return s.texture->pixels()[(size_t(y) * kSize + size_t(x)) * 4 + 3];
}

TEST(StarSprite, TipsAreFilledAndNotchesEmptyRoundAllFivePoints) {
    const auto star = Sprite::star(kSize, kSize, 5, 0.45f);
    ASSERT_TRUE(star && star->texture);
    EXPECT_EQ(alphaAt(*star, 0, 0), 255);
    for (int tip = 0; tip < 5; ++tip) {
        const float up = 90.f + 72.f * float(tip);
        EXPECT_EQ(alphaAt(*star, up, kSize * 0.4f), 255) << "tip " << tip;
        EXPECT_EQ(alphaAt(*star, up + 36.f, kSize * 0.4f), 0) << "notch after tip " << tip;
    }
    EXPECT_EQ(alphaAt(*star, 270, kSize * 0.4f), 0); // no tip points down
    EXPECT_EQ(star->texture->pixels()[3], 0);        // corners stay clear
}

TEST(StarSprite, DescriptionsMakeStarsOrNameTheirFault) {
    struct Case {
        const char* json;
        bool loads;
    } cases[] = {{R"({"shape": {"size": [128, 128], "points": 5, "inner": 0.5, "radius": 4}})", true},
                 {R"({"shape": {"size": [128, 128], "points": "five"}})", false}};
    for (const Case& c : cases) {
        const auto loaded = ui_test::LoadDescription(c.json, "UI/Shape/Star");
        EXPECT_EQ(loaded.sprite != nullptr, c.loads) << c.json;
        EXPECT_EQ(loaded.errors, c.loads ? 0u : 1u) << c.json;
        if (loaded.sprite) {
            EXPECT_EQ(alphaAt(*loaded.sprite, 90, kSize * 0.4f), 255);
        }
    }
}

} // namespace

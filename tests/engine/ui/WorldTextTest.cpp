/*
 * Checks WorldText through what it builds: a mesh of glyph quads and the bounds around them.
 * Labels are made without a canvas or a camera, and results are read straight after the setters,
 * with no frame run. Bounds cover the drawn glyphs and not the full line box, so placement checks
 * allow some room and scaling is checked by comparing one label with another.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/WorldText.h"

using namespace vr;

namespace {

class WorldTextTest : public ::testing::Test {
protected:
    WorldTextTest() {
        if (const char* root = std::getenv("VITALRUN_ASSETS"))
            AssetDatabase::instance().setRoot(root);
        else
            AssetDatabase::instance().setRoot(VR_TEST_ASSETS);
    }

    WorldText* make(const std::string& text, TextAnchor anchor = TextAnchor::MiddleCenter, float height = 1.f) {
        auto* t = SceneObject::create("Label")->addComponent<WorldText>();
        t->setAnchor(anchor);
        t->setHeight(height);
        t->setText(text);
        return t;
    }

    Engine engine;
};

TEST_F(WorldTextTest, AnchorPlacesTheBlockAroundTheOrigin) {
    struct Case {
        TextAnchor anchor;
        int column, row; // -1 the block lies below / left of the origin, 0 centred, 1 right / above
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 1, -1}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, -1, 1},
        {TextAnchor::MiddleLeft, 1, 0}, {TextAnchor::UpperCenter, 0, -1},
    };
    for (const Case& c : cases) {
        // UpperLeft puts the block's upper left corner on the origin, so the text runs right (min
        // x near 0) and down (max y at most about 0).
        const Bounds b = make("+10", c.anchor)->textBounds();
        ASSERT_FALSE(b.empty());
        const float tol = 0.15f; // glyph bearings leave a little room inside the line box
        if (c.column == 1) {
            EXPECT_NEAR(b.min.x, 0, tol) << int(c.anchor);
        }
        if (c.column == 0) {
            EXPECT_NEAR(b.center().x, 0, tol) << int(c.anchor);
        }
        if (c.column == -1) {
            EXPECT_NEAR(b.max.x, 0, tol) << int(c.anchor);
        }
        if (c.row == -1) {
            EXPECT_LE(b.max.y, 0.01f) << int(c.anchor);
        }
        // Glyphs need not fill a line evenly above and below, so the vertical centre gets a wider
        // tolerance than the horizontal one.
        if (c.row == 0) {
            EXPECT_NEAR(b.center().y, 0, 0.25f) << int(c.anchor);
        }
        if (c.row == 1) {
            EXPECT_GE(b.min.y, -0.01f) << int(c.anchor);
        }
        EXPECT_EQ(b.min.z, 0);
        EXPECT_EQ(b.max.z, 0);
    }
}

TEST_F(WorldTextTest, HeightScalesTheGlyphsNotTheirPlaces) {
    const Bounds one = make("x5", TextAnchor::MiddleCenter, 1.f)->textBounds();
    const Bounds three = make("x5", TextAnchor::MiddleCenter, 3.f)->textBounds();
    EXPECT_NEAR(three.size().x, one.size().x * 3, 1e-3f);
    EXPECT_NEAR(three.size().y, one.size().y * 3, 1e-3f);
    EXPECT_LT(one.size().y, 1.f) << "a line's glyphs fit in the line's height";
    // A second line doubles the block downwards from a top anchor.
    const Bounds two = make("1\n1", TextAnchor::UpperCenter)->textBounds();
    // One line's glyphs stay under 1 high, so more than 1 means the second line adds to the block.
    EXPECT_GT(two.size().y, 1.f);
}

TEST_F(WorldTextTest, OutlineRingsEveryGlyphUnderTheFill) {
    WorldText* t = make("-15");
    const Color fill = Color::fromHex(0xFF5A5F);
    t->setColor(fill);
    ASSERT_TRUE(t->mesh());
    const size_t withRing = t->mesh()->vertices.size();
    // The fill is drawn last, so it ends the vertex list.
    EXPECT_EQ(t->mesh()->vertices.back().color, fill);
    EXPECT_EQ(t->mesh()->vertices.front().color, t->outlineColor());
    t->setOutlineWidth(0);
    // With the ring each glyph is drawn kOutlineCopies + 1 times, the 1 being the fill, so the
    // count left at width 0 times that number gives the earlier count.
    EXPECT_EQ(t->mesh()->vertices.size() * (WorldText::kOutlineCopies + 1), withRing);
    EXPECT_GE(t->sharedMaterial()->renderQueue(), RenderQueue::kTransparent);
    EXPECT_EQ(t->sharedMaterial()->mainTexture(), t->font()->atlas().texture());
    EXPECT_FALSE(t->castShadows);
}

TEST_F(WorldTextTest, EmptyOrBlankTextDrawsNothingAndNewTextComesBack) {
    WorldText* t = make("");
    EXPECT_FALSE(t->mesh());
    EXPECT_TRUE(t->textBounds().empty());
    t->setText("   ");
    EXPECT_FALSE(t->mesh());
    t->setText("+20");
    EXPECT_TRUE(t->mesh());
    // NaN makes every ordered comparison false, so a plain check for height <= 0 would let it
    // through.
    t->setHeight(std::nanf(""));
    EXPECT_FALSE(t->mesh()) << "a broken height hides the text rather than filling the screen";
}

TEST_F(WorldTextTest, TemplateCopiesEachBuildTheirOwnMesh) {
    auto tpl = Template::fromJson(
        R"({"name": "Door", "components": [{"type": "WorldText", "text": "+10", "height": 2, "outlineWidth": 9}]})",
        "DoorLabel");
    ASSERT_TRUE(tpl);
    SceneObject* a = tpl->instantiate();
    SceneObject* b = tpl->instantiate();
    auto* ta = a->getComponent<WorldText>();
    auto* tb = b->getComponent<WorldText>();
    ASSERT_TRUE(ta && tb && ta->mesh() && tb->mesh());
    EXPECT_NE(ta->mesh(), tb->mesh());
    // The template asks for 9 and gets the upper limit, 0.5.
    EXPECT_EQ(ta->outlineWidth(), 0.5f) << "template values are brought into range";
    tb->setText("-10");
    EXPECT_EQ(ta->text(), "+10");
    // The template's height of 2 is halved to compare with make()'s default height of 1. The text
    // set on the other copy must not have reached this one.
    EXPECT_NEAR(ta->textBounds().size().y / 2, make("+10")->textBounds().size().y, 1e-3f);
}

} // namespace

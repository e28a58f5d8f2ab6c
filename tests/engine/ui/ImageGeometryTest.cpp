/*
 * Checks the triangles an image generates for each way of drawing a sprite: letterboxed, at native
 * size, sliced, tiled and filled. Each test sets up an image, reads its mesh as a flat list of
 * triangles and reduces that to bounds, total area, distinct edge coordinates or a centroid, which
 * it compares with values worked out by hand. Texture coordinates are checked per vertex against
 * the position, so a shape that is right but samples the wrong part of the sprite still fails. The
 * tests often reuse one image across cases, so they also rely on every setter refreshing the mesh.
 */
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

using namespace vr;
using namespace vr::test;

namespace {

// Starts inside out so that the first vertex replaces both corners. An empty mesh leaves min above
// max.
struct Box {
    Vector2 min{1e30f}, max{-1e30f};
};

Box bounds(const std::vector<UiVertex>& mesh) {
    Box b;
    for (const UiVertex& v : mesh) {
        b.min = glm::min(b.min, Vector2(v.position));
        b.max = glm::max(b.max, Vector2(v.position));
    }
    return b;
}

// Half the cross product of two edges. The absolute value makes the result independent of winding
// order.
float triangleArea(const UiVertex* t) {
    const Vector2 a(t[0].position), b(t[1].position), c(t[2].position);
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Overlapping triangles count twice and gaps not at all, so a total equal to the rect's area,
// together with matching bounds, shows that the mesh covers the rect once.
float area(const std::vector<UiVertex>& mesh) {
    float sum = 0;
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) sum += triangleArea(&mesh[i]);
    return sum;
}

// The area-weighted centre of the triangles.
Vector2 centroid(const std::vector<UiVertex>& mesh) {
    Vector2 sum(0.f);
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const Vector2 centre =
            (Vector2(mesh[i].position) + Vector2(mesh[i + 1].position) + Vector2(mesh[i + 2].position)) / 3.f;
        sum += centre * triangleArea(&mesh[i]);
    }
    // A mesh without area would divide zero by zero here. The radial test calls this only for
    // fills of at least an eighth.
    return sum / area(mesh);
}

// An absolute tolerance in canvas units, coarse enough to absorb float rounding at the sizes where
// it is used.
bool near(float a, float b) { return std::abs(a - b) < 1e-3f; }

// Sorting comes first because std::unique merges only neighbours: {5, 0, 5.0004} becomes {0, 5}.
std::vector<float> distinct(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end(), near), values.end());
    return values;
}

// The distinct vertex coordinates along one axis, ascending.
std::vector<float> distinct(const std::vector<UiVertex>& mesh, int axis) {
    std::vector<float> out;
    for (const UiVertex& v : mesh) out.push_back(v.position[axis]);
    return distinct(std::move(out));
}

// Which of three slices [lo, hi] is along an axis from start to end (a collapsed centre
// leaves the outer two touching).
int sliceOf(float lo, float hi, float start, float end) { return near(lo, start) ? 0 : near(hi, end) ? 2 : 1; }

void expectNear(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
    // A failed assert returns from this helper alone, not from the calling test. It keeps the loop
    // below from indexing past the shorter list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << what << " [" << i << "]";
}

void expectNear(Vector2 got, Vector2 want, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

// Images with an off-centre pivot (so a rect's origin is not its corner nor its centre) and
// sprites cut from a 64x32 texture.
class ImageGeometryTest : public UiFixture {
protected:
    // The 64x32 size is what the expected texture coordinates are divided by, so changing it means
    // reworking the tables below.
    ImageGeometryTest() : texture(std::make_shared<Texture>(64, 32, Color{1, 1, 1, 1})) {}

    Image* image(Vector2 size, std::shared_ptr<Sprite> sprite) {
        Image* i = makeImage(root(), "Image", {30, -20}, size);
        i->rectTransform()->setPivot({0.2f, 0.7f});
        i->setSprite(std::move(sprite));
        return i;
    }
    static UiRect rectOf(Image* i) { return i->rectTransform()->rect(); }
    // A point of the rect given as fractions of its size.
    static Vector2 at(const UiRect& r, Vector2 f) { return {r.x + r.width * f.x, r.y + r.height * f.y}; }
    // Every vertex lies in the rect and samples the sprite where it lies.
    static void expectInsideWithMatchingUvs(const std::vector<UiVertex>& mesh, const UiRect& r, const Sprite* sprite,
                                            const std::string& what) {
        // An image without a sprite is expected to span the full 0 to 1 texture range.
        const Vector2 uv0 = sprite ? sprite->uvMin() : Vector2(0.f), uv1 = sprite ? sprite->uvMax() : Vector2(1.f);
        for (const UiVertex& v : mesh) {
            // The vertex position as a fraction of the rect, which must have a non-zero size. The
            // same fraction is then applied to the sprite's texture range, so a cut image must
            // show a cut sprite and not a squeezed one.
            const Vector2 f((v.position.x - r.x) / r.width, (v.position.y - r.y) / r.height);
            EXPECT_TRUE(f.x > -1e-4f && f.x < 1 + 1e-4f && f.y > -1e-4f && f.y < 1 + 1e-4f)
                << what << ": vertex at " << v.position.x << ", " << v.position.y;
            expectNear(v.uv, uv0 + (uv1 - uv0) * f, what + " uv", 1e-4f);
        }
    }

    std::shared_ptr<Texture> texture;
};

TEST_F(ImageGeometryTest, PreserveAspectLetterboxesTheSpriteInTheRectCentre) {
    struct Case {
        const char* name;
        UiRect spriteRect; // pixels of the texture
        Vector2 size;
        Vector2 drawn;
    };
    // The drawn size is the sprite scaled by the smaller of the two ratios. For 64x32 in 600x100
    // these are 9.375 and 3.125, and 3.125 gives 200x100.
    const Case cases[] = {
        {"wide sprite, square rect: bars above and below", {0, 0, 64, 32}, {400, 400}, {400, 200}},
        {"wide sprite, wider rect: bars left and right", {0, 0, 64, 32}, {600, 100}, {200, 100}},
        {"tall sprite, square rect: bars left and right", {8, 0, 16, 32}, {300, 300}, {150, 300}},
        {"tall sprite, taller rect: bars above and below", {8, 0, 16, 32}, {100, 500}, {100, 200}},
        {"same aspect: fills", {0, 0, 64, 32}, {128, 64}, {128, 64}},
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::create(texture, c.spriteRect);
        Image* img = image(c.size, sprite);
        img->setPreserveAspect(true);
        const UiRect r = rectOf(img);
        const auto& mesh = img->mesh();
        const Box b = bounds(mesh);
        expectNear(b.max - b.min, c.drawn, c.name);
        // The box must be centred on the rect and not on the pivot, which the fixture places off
        // centre.
        expectNear((b.min + b.max) * 0.5f, r.center(), std::string(c.name) + ": centred");
        EXPECT_NEAR(area(mesh), c.drawn.x * c.drawn.y, 0.1f) << c.name;
        // The whole sprite shows, squeezed into the box.
        for (const UiVertex& v : mesh) {
            // Measured against the drawn box and not the rect, because the bars carry no vertices
            // and the box shows the whole sprite.
            const Vector2 f = (Vector2(v.position) - b.min) / (b.max - b.min);
            expectNear(v.uv, sprite->uvMin() + (sprite->uvMax() - sprite->uvMin()) * f, std::string(c.name) + " uv",
                       1e-4f);
        }
        // Switching the option off on the same image must rebuild the mesh to the full rect.
        img->setPreserveAspect(false);
        const Box full = bounds(img->mesh());
        expectNear(full.max - full.min, c.size, std::string(c.name) + ": stretched without it");
        img->gameObject()->destroyNow();
    }
}

TEST_F(ImageGeometryTest, SetNativeSizeTakesTheSpriteSizeInCanvasUnits) {
    struct Case {
        float pixelsPerUnit;
        Vector2 anchorMin, anchorMax;
        Vector2 size;
    };
    // The size is the sprite's pixels times 100 over its pixels per unit: 48x16 at 50 gives 96x32,
    // and at 200 gives 24x8.
    const Case cases[] = {
        {100, {0.5f, 0.5f}, {0.5f, 0.5f}, {48, 16}},
        {50, {0.5f, 0.5f}, {0.5f, 0.5f}, {96, 32}},
        {200, {0, 0}, {1, 1}, {24, 8}}, // stretched anchors keep their stretch but get the size
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::create(texture, {16, 8, 48, 16});
        sprite->pixelsPerUnit = c.pixelsPerUnit;
        Image* img = image({300, 300}, sprite);
        // With stretched anchors the parent's extent is part of the rect's size, so setting the
        // native size has to allow for it. The anchors are therefore put in place before the call.
        img->rectTransform()->setAnchors(c.anchorMin, c.anchorMax);
        img->setNativeSize();
        expectNear(img->rectTransform()->size(), c.size, "ppu " + std::to_string(c.pixelsPerUnit));
        EXPECT_EQ(img->rectTransform()->anchorMin(), c.anchorMin);
        img->gameObject()->destroyNow();
    }
    Image* plain = image({300, 200}, nullptr);
    plain->setNativeSize();
    expectNear(plain->rectTransform()->size(), {300, 200}, "no sprite: unchanged");
}

TEST_F(ImageGeometryTest, SlicedKeepsBordersAtTheirSizeAndStretchesTheCentre) {
    // Borders left 10, bottom 5, right 14, top 7 pixels of the 64x32 texture.
    auto sprite = Sprite::create(texture, {}, {10, 5, 14, 7});
    // The cuts between slices in texture coordinates, low edge first: 10 and 64 - 14 = 50 across,
    // 5 and 32 - 7 = 25 up.
    const float us[4] = {0, 10 / 64.f, 50 / 64.f, 1}, vs[4] = {0, 5 / 32.f, 25 / 32.f, 1};
    struct Case {
        float pixelsPerUnit;
        Vector2 size;
        Vector4 border; // drawn, canvas units
    };
    // Borders scale by 100 over the pixels per unit, so 50 doubles them. At 12x6 the left and
    // right borders need 24 and the bottom and top 12, twice the room on both axes, so each is
    // halved.
    const Case cases[] = {
        {100, {300, 200}, {10, 5, 14, 7}},
        {100, {40, 500}, {10, 5, 14, 7}},
        {50, {300, 200}, {20, 10, 28, 14}},
        {100, {12, 6}, {5, 2.5f, 7, 3.5f}}, // smaller than its borders: they shrink in proportion
    };
    Image* img = image({1, 1}, sprite);
    img->setImageType(Image::Type::Sliced);
    for (const Case& c : cases) {
        const std::string what = "ppu " + std::to_string(c.pixelsPerUnit) + " size " + std::to_string(c.size.x);
        sprite->pixelsPerUnit = c.pixelsPerUnit;
        // The scale is a plain field written on the sprite, not through the image, so the image is
        // told explicitly that its vertices are out of date.
        img->setVerticesDirty();
        img->rectTransform()->setSizeDelta(c.size);
        const UiRect r = rectOf(img);
        const auto& mesh = img->mesh();
        // The expected edges go through the same merging as the mesh. At 12 wide the inner two
        // coincide, since 5 + 7 = 12, which leaves three columns instead of four.
        expectNear(distinct(mesh, 0), distinct({r.x, r.x + c.border.x, r.xMax() - c.border.z, r.xMax()}),
                   what + " columns");
        expectNear(distinct(mesh, 1), distinct({r.y, r.y + c.border.y, r.yMax() - c.border.w, r.yMax()}),
                   what + " rows");
        EXPECT_NEAR(area(mesh), r.width * r.height, 0.01f) << what;
        // Each slice samples its part of the texture, whatever its drawn size.
        for (size_t q = 0; q < mesh.size(); q += 6) {
            // Each run of six vertices is one quad made of two triangles, so its bounds are the
            // slice's drawn rect.
            const Box b = bounds({mesh.begin() + q, mesh.begin() + q + 6});
            const int i = sliceOf(b.min.x, b.max.x, r.x, r.xMax()), j = sliceOf(b.min.y, b.max.y, r.y, r.yMax());
            for (int k = 0; k < 6; ++k) {
                const UiVertex& v = mesh[q + k];
                // A vertex on the quad's low edge takes the slice's first cut and one on the high
                // edge the next. Exact comparison works because the minimum is copied from one of
                // these same vertices.
                EXPECT_NEAR(v.uv.x, v.position.x == b.min.x ? us[i] : us[i + 1], 1e-5f) << what << " slice " << q / 6;
                EXPECT_NEAR(v.uv.y, v.position.y == b.min.y ? vs[j] : vs[j + 1], 1e-5f) << what << " slice " << q / 6;
            }
        }
    }

    // Without its centre, the frame alone remains.
    sprite->pixelsPerUnit = 100;
    img->rectTransform()->setSizeDelta({300, 200});
    img->setFillCenter(false);
    // Nine slices less the centre leave eight quads of six vertices.
    EXPECT_EQ(img->mesh().size(), 8u * 6u);
    // The missing centre is 276x188, the size less the borders' 24 and 12, so the frame covers
    // 60000 - 51888 = 8112.
    EXPECT_NEAR(area(img->mesh()), 300.f * 200.f - (300.f - 24.f) * (200.f - 12.f), 0.01f);
}

TEST_F(ImageGeometryTest, TiledRepeatsAtNativeSizeAndCutsTheLastTiles) {
    auto sprite = Sprite::create(texture, {16, 0, 32, 16}); // 32x16 units
    struct Case {
        Vector2 size;
        std::vector<float> columns, rows; // tile edges, as fractions of the rect
    };
    // Tiles are laid from the low corner. In 80x20 the edges fall at 32, 64 and 80 across and at
    // 16 and 20 up, which as fractions are 0.4, 0.8, 1 and 0.8, 1.
    const Case cases[] = {
        {{64, 32}, {0, 0.5f, 1}, {0, 0.5f, 1}},       // whole tiles only, no slivers
        {{80, 20}, {0, 0.4f, 0.8f, 1}, {0, 0.8f, 1}}, // a half and a quarter tile at the ends
        {{10, 40}, {0, 1}, {0, 0.4f, 0.8f, 1}},       // narrower than one tile
    };
    Image* img = image({1, 1}, sprite);
    img->setImageType(Image::Type::Tiled);
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.size.x) + "x" + std::to_string(c.size.y);
        img->rectTransform()->setSizeDelta(c.size);
        const UiRect r = rectOf(img);
        const auto& mesh = img->mesh();
        // One quad per cell, so 80x20 gives 3 x 2 x 6 = 36 vertices. The count also catches
        // zero-width slivers, which merged edges and total area would both hide.
        EXPECT_EQ(mesh.size(), (c.columns.size() - 1) * (c.rows.size() - 1) * 6) << what;
        std::vector<float> xs, ys;
        for (float f : c.columns) xs.push_back(r.x + r.width * f);
        for (float f : c.rows) ys.push_back(r.y + r.height * f);
        expectNear(distinct(mesh, 0), xs, what + " columns");
        expectNear(distinct(mesh, 1), ys, what + " rows");
        EXPECT_NEAR(area(mesh), r.width * r.height, 0.01f) << what;
        // A tile starts at the sprite's corner; a cut one shows only the part that fits.
        for (size_t q = 0; q < mesh.size(); q += 6) {
            const Box b = bounds({mesh.begin() + q, mesh.begin() + q + 6});
            for (int k = 0; k < 6; ++k) {
                const UiVertex& v = mesh[q + k];
                // Divided by the full tile size and not by the quad's own, so a tile cut to 16
                // wide ends at half the sprite's width.
                const Vector2 f = (Vector2(v.position) - b.min) / Vector2(32, 16);
                expectNear(v.uv, sprite->uvMin() + (sprite->uvMax() - sprite->uvMin()) * f, what + " uv", 1e-5f);
            }
        }
    }
}

TEST_F(ImageGeometryTest, TinyTilesOverAHugeRectStayWithinTheQuadBudget) {
    auto dot = Sprite::create(std::make_shared<Texture>(1, 1, Color{1, 1, 1, 1}));
    // At one unit per tile, 1000x1000 would need a million quads. The long strips check that the
    // limit also holds when nearly all tiles lie along one axis.
    const Vector2 sizes[] = {{1000, 1000}, {1000, 700}, {100000, 1}, {3, 50000}};
    Image* img = image({1, 1}, dot);
    img->setImageType(Image::Type::Tiled);
    for (Vector2 size : sizes) {
        const std::string what = std::to_string(size.x) + "x" + std::to_string(size.y);
        img->rectTransform()->setSizeDelta(size);
        const auto& mesh = img->mesh();
        // The upper bound is the quad budget. The lower one rules out meeting it by falling back
        // to a few large quads.
        EXPECT_LE(mesh.size() / 6, 4096u) << what;
        EXPECT_GT(mesh.size() / 6, 1000u) << what << ": still tiled finely";
        EXPECT_NEAR(area(mesh) / (size.x * size.y), 1.f, 1e-3f) << what << ": covered";
        const Box b = bounds(mesh);
        // The tolerance is wider here because neighbouring floats near 80000 are already about
        // 0.008 apart, too coarse for the default of 0.001.
        expectNear(b.max - b.min, size, what + ": to its edges", 0.05f);
    }
}

TEST_F(ImageGeometryTest, FilledHorizontalAndVerticalGrowFromTheirOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 from, to; // the drawn part, as fractions of the rect
    };
    using M = Image::FillMethod;
    // Origin 0 grows from the left or bottom and origin 1 from the right or top, so a quarter from
    // the right covers 0.75 to 1.
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, {0, 0}, {0.25f, 1}}, {M::Horizontal, 1, 0.25f, {0.75f, 0}, {1, 1}},
        {M::Horizontal, 0, 1, {0, 0}, {1, 1}},         {M::Horizontal, 1, 0.5f, {0.5f, 0}, {1, 1}},
        {M::Vertical, 0, 0.25f, {0, 0}, {1, 0.25f}},   {M::Vertical, 1, 0.25f, {0, 0.75f}, {1, 1}},
        {M::Vertical, 0, 0.5f, {0, 0}, {1, 0.5f}},     {M::Vertical, 1, 1, {0, 0}, {1, 1}},
    };
    auto sprite = Sprite::create(texture, {16, 8, 32, 16});
    // Runs the table twice, as a fill must also work without a sprite, where the texture range
    // falls back to 0 to 1.
    for (std::shared_ptr<Sprite> s : {sprite, std::shared_ptr<Sprite>()}) {
        Image* img = image({200, 120}, s);
        img->setImageType(Image::Type::Filled);
        const UiRect r = rectOf(img);
        // One image runs through all the cases, so each mesh must follow the setters just called
        // and keep nothing of the case before.
        for (const Case& c : cases) {
            const std::string what = std::string(s ? "sprite " : "plain ") +
                                     (c.method == M::Horizontal ? "horizontal" : "vertical") + " origin " +
                                     std::to_string(c.origin) + " amount " + std::to_string(c.amount);
            img->setFillMethod(c.method);
            img->setFillOrigin(c.origin);
            img->setFillAmount(c.amount);
            const auto& mesh = img->mesh();
            const Box b = bounds(mesh);
            expectNear(b.min, at(r, c.from), what + " from");
            expectNear(b.max, at(r, c.to), what + " to");
            EXPECT_NEAR(area(mesh), r.width * r.height * c.amount, 0.01f) << what;
            expectInsideWithMatchingUvs(mesh, r, s.get(), what);
        }
        img->setFillAmount(0);
        // The mesh must hold no vertices at all, not quads of zero width.
        EXPECT_TRUE(img->mesh().empty()) << "nothing at zero";
        img->gameObject()->destroyNow();
    }
}

TEST_F(ImageGeometryTest, FilledRadialSweepsFromItsOriginInTheChosenDirection) {
    struct Case {
        int origin; // 0 bottom, 1 right, 2 top, 3 left
        bool clockwise;
        float amount;
        Vector2 size;
        float covered;    // fraction of the rect
        Vector2 centroid; // of the drawn part, in half sizes from the rect centre
    };
    // Quarter turns end on the middle of an edge in a rect of any shape. The eighth turns use the
    // square, where they end exactly on a corner.
    const Vector2 wide(240, 120), square(100, 100);
    // In the last row the sweep covers the top half, centroid (0, 1/2), and a triangle a quarter
    // of that area with centroid (-2/3, -1/3). Weighted 4 to 1 this gives x = -2/15 and y = (2 -
    // 1/3) / 5 = 1/3.
    const Case cases[] = {
        {0, true, 0.25f, wide, 0.25f, {-0.5f, -0.5f}},  // bottom, then left
        {0, false, 0.25f, wide, 0.25f, {0.5f, -0.5f}},  // bottom, then right
        {1, true, 0.25f, wide, 0.25f, {0.5f, -0.5f}},   // right, then down
        {2, true, 0.25f, wide, 0.25f, {0.5f, 0.5f}},    // top, then right
        {3, true, 0.25f, wide, 0.25f, {-0.5f, 0.5f}},   // left, then up
        {3, false, 0.25f, wide, 0.25f, {-0.5f, -0.5f}}, // left, then down
        {0, true, 0.5f, wide, 0.5f, {-0.5f, 0}},
        {1, true, 0.5f, wide, 0.5f, {0, -0.5f}},
        {2, false, 0.5f, wide, 0.5f, {-0.5f, 0}},
        {3, true, 0.5f, wide, 0.5f, {0, 0.5f}},
        {0, true, 1, wide, 1, {0, 0}},
        {2, false, 1, wide, 1, {0, 0}},
        {0, true, 0.125f, square, 0.125f, {-1 / 3.f, -2 / 3.f}},  // to the bottom-left corner
        {1, false, 0.625f, square, 0.625f, {-2 / 15.f, 1 / 3.f}}, // past top and left to the bottom-left corner
    };
    auto sprite = Sprite::create(texture, {16, 8, 32, 16});
    Image* img = image(wide, sprite);
    img->setImageType(Image::Type::Filled);
    img->setFillMethod(Image::FillMethod::Radial360);
    for (const Case& c : cases) {
        const std::string what = "origin " + std::to_string(c.origin) + (c.clockwise ? " cw " : " ccw ") +
                                 std::to_string(c.amount) + " of " + std::to_string(int(c.size.x));
        img->rectTransform()->setSizeDelta(c.size);
        img->setFillOrigin(c.origin);
        img->setFillClockwise(c.clockwise);
        img->setFillAmount(c.amount);
        const UiRect r = rectOf(img);
        const auto& mesh = img->mesh();
        // Area alone cannot tell which way the sweep went, since both directions cover the same
        // amount. The centroid below settles the side.
        EXPECT_NEAR(area(mesh) / (r.width * r.height), c.covered, 1e-4f) << what;
        const Vector2 half(r.width * 0.5f, r.height * 0.5f);
        // Dividing by the half size puts the rect's edges at -1 and 1, so the same expected values
        // hold for the wide and the square rect.
        expectNear((centroid(mesh) - r.center()) / half, c.centroid, what + " centroid", 1e-3f);
        expectInsideWithMatchingUvs(mesh, r, sprite.get(), what);
    }
    img->setFillAmount(0);
    EXPECT_TRUE(img->mesh().empty()) << "nothing at zero";
}

} // namespace

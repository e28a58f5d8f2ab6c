// "_MainTex_ST" on 3D materials, on the desktop and the ES context: unlit, lit and transparent
// quads each show the one cell of a 2 x 2 sheet their scale and offset pick, and a quad
// without them shows the whole sheet.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "tests/engine/render/screenshot/GlScene.h"

using namespace vr;
using namespace vr::test;

namespace {

const Color kSky = Color::fromHex(0xBFE6FF);
const Color kRed = Color::fromHex(0xE02020), kGreen = Color::fromHex(0x20B040), kBlue = Color::fromHex(0x2040C0),
            kGold = Color::fromHex(0xF0D020);

// Red and green along the bottom row, blue and gold along the top.
std::shared_ptr<Texture> sheet() { return twoByTwo(kRed, kGreen, kBlue, kGold); }

// Cells count from the top-left, row by row: (1/cols, 1/rows, column/cols, (rows-1-row)/rows).
Vector4 cell(int index) { return {0.5f, 0.5f, 0.5f * float(index % 2), 0.5f * float(1 - index / 2)}; }

std::shared_ptr<Material> sheetMaterial(ShaderPreset preset, const Vector4* st) {
    auto m = Material::create(preset, Color{1, 1, 1, 1});
    m->setMainTexture(sheet());
    if (st) m->setVector("_MainTex_ST", *st);
    return m;
}

// Top-left: the whole sheet (unlit). Top-right: cell 2, unlit. Bottom-left: cell 1, lit by a
// white light head-on. Bottom-right: cell 3, transparent.
std::shared_ptr<Texture> drawSheets(bool es) {
    App app(smallWindow(es));
    EXPECT_TRUE(app.ok()) << "no " << (es ? "ES" : "desktop") << " context";
    if (!app.ok()) return nullptr;
    Engine engine(EngineConfig{.headless = false});
    addCamera(layerMask(0), kSky);
    auto* sun = SceneObject::create("Sun")->addComponent<Light>();
    sun->color = Color{1, 1, 1, 1};
    sun->shadows = false;
    const auto quad = Primitives::quad(Vector2(0.8f));
    const Vector4 cells[] = {cell(2), cell(1), cell(3)};
    addRenderer(quad, sheetMaterial(ShaderPreset::Unlit, nullptr), {-0.5f, 0.5f, 0}, 0);
    addRenderer(quad, sheetMaterial(ShaderPreset::Unlit, &cells[0]), {0.5f, 0.5f, 0}, 0);
    addRenderer(quad, sheetMaterial(ShaderPreset::Lit, &cells[1]), {-0.5f, -0.5f, 0}, 0);
    addRenderer(quad, sheetMaterial(ShaderPreset::Transparent, &cells[2]), {0.5f, -0.5f, 0}, 0);
    return runAndCapture(app, engine, es ? "sheet_cells_es" : "sheet_cells");
}

TEST(SheetCellScreenshot, EachMaterialShowsTheCellItsScaleAndOffsetPick) {
    for (bool es : {false, true}) {
        SCOPED_TRACE(es ? "ES" : "desktop");
        const auto frame = drawSheets(es);
        ASSERT_TRUE(frame);
        // Quads span 0.3 .. 0.7 of the view from their centres at 0.25 / 0.75 of the image.
        const struct Probe {
            const char* what;
            float x, y;
            Color want;
        } probes[] = {
            {"whole sheet, bottom-left", 0.16f, 0.59f, kRed},
            {"whole sheet, bottom-right", 0.34f, 0.59f, kGreen},
            {"whole sheet, top-left", 0.16f, 0.91f, kBlue},
            {"whole sheet, top-right", 0.34f, 0.91f, kGold},
            {"unlit cell 2", 0.66f, 0.59f, kRed},
            {"unlit cell 2, other corner", 0.84f, 0.91f, kRed},
            {"lit cell 1", 0.16f, 0.09f, kGold},
            {"lit cell 1, other corner", 0.34f, 0.41f, kGold},
            {"transparent cell 3", 0.66f, 0.09f, kGreen},
            {"transparent cell 3, other corner", 0.84f, 0.41f, kGreen},
            {"sky between", 0.5f, 0.5f, kSky},
        };
        for (const Probe& p : probes)
            expectColour(*frame, p.x, p.y, p.want, p.what);
    }
}

} // namespace

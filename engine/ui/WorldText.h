#pragma once
#include <memory>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace vr {

// A text standing in the 3D world (door numbers, step banners): glyph quads from the font's
// atlas in the object's xy plane, read from its -z side (a viewer looking along +z), or turned
// to face the main camera as a billboard. Drawn unlit in the transparent queue, so it fogs and
// sorts back to front with the other see-through things; an outline ring of the glyphs in
// `outlineColor` sits under the fill.
//
// `height` is one line's height in world units before the object's scale; the glyphs are
// rasterised at `pixelSize` whatever the distance. The mesh is this renderer's own and is
// rebuilt when a field changes through its setter or the atlas moves its glyphs.
class WorldText : public MeshRenderer {
    VR_COMPONENT(WorldText, vr::MeshRenderer)
public:
    static constexpr int kOutlineCopies = 16;

    WorldText();
    static void Describe(TypeBuilder<WorldText>& t);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    Font* font() const;
    void setFont(std::shared_ptr<Font> font);
    Color color() const { return color_; }
    void setColor(Color c);
    Color outlineColor() const { return outlineColor_; }
    void setOutlineColor(Color c);
    // Outline thickness as a fraction of the line height (0: none).
    float outlineWidth() const { return outlineWidth_; }
    void setOutlineWidth(float w);
    float height() const { return height_; }
    void setHeight(float h);
    int pixelSize() const { return pixelSize_; }
    void setPixelSize(int px);
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a);
    bool billboard() const { return billboard_; }
    void setBillboard(bool on) { billboard_ = on; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    // Local-space box of the fill glyphs (outline excluded); empty without glyphs.
    Bounds textBounds() const { return fillBounds_; }

    Matrix4 drawMatrix(const Camera* viewer) const override;

protected:
    void awake() override;
    void lateUpdate() override;

private:
    void rebuild();
    // False when the atlas moved glyphs while they were being placed.
    bool emit(Mesh& mesh, Font& font);
    void refreshMaterial();

    std::string text_;
    mutable std::shared_ptr<Font> font_;
    Color color_{1, 1, 1, 1};
    Color outlineColor_ = Color::fromHex(0x2D3047);
    float outlineWidth_ = 0.06f;
    float height_ = 1.f;
    int pixelSize_ = 128;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    bool billboard_ = false;
    int sortingOrder_ = 0;

    // The built glyph mesh; a clone starts without one and builds its own.
    struct Built {
        std::shared_ptr<Mesh> mesh;
        uint64_t generation = 0;
        Built() = default;
        Built(const Built&) {}
        Built& operator=(const Built&) { return *this; }
    };
    Built built_;
    mutable bool triedDefault_ = false;
    Bounds fillBounds_;
};

} // namespace vr

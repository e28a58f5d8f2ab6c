#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMaterialLook.h"

namespace vr {

class Canvas;
class GlyphAtlas;
class Texture;

// Something the UI draws: a colour, an optional material, and triangles in its rect's local
// space, rebuilt only when the graphic or its rect changed. Raycast targets catch pointers
// over their rect (whatever they draw: an empty text still catches touches).
class Graphic : public Component {
    VR_ABSTRACT_COMPONENT(Graphic, Component)
public:
    Graphic() = default;
    Graphic(const Graphic& other);
    static void Describe(TypeBuilder<Graphic>& t);

    Color color() const { return color_; }
    void setColor(Color c);
    // A multiplier over the colour that is not saved (button state tints, fades).
    Color tint() const { return tint_; }
    void setTint(Color c);
    bool raycastTarget = true;

    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m);
    // What the material does to this graphic as drawn, re-read only after the material
    // changed (the batcher asks for every graphic every frame).
    const UiMaterialLook& materialLook() const { return material_ ? materialLookRead() : kPlainLook; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (live).
    Canvas* canvas() const;
    // The texture the triangles sample (null: plain white).
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    // The glyph atlas the mesh's UVs point into (labels), else null. When it grows or starts
    // over, meshes built before then point at the wrong glyphs.
    virtual const GlyphAtlas* glyphAtlas() const { return nullptr; }
    // Local-space triangles with final colours, effects (shadow, outline) applied.
    const std::vector<UiVertex>& mesh();
    void setVerticesDirty() { dirty_ = true; }
    // Whether a point in the rect's local space hits this graphic.
    virtual bool hitTest(Vector2 localPoint) const;

protected:
    virtual void populateMesh(std::vector<UiVertex>& out, const UiRect& rect) = 0;
    // Extra reasons to rebuild (a text's content or the screen scale changed).
    virtual bool meshStale() const { return false; }
    // Colour of the vertices: colour x tint (the material's colour is applied when batched).
    Color vertexColor() const;
    static void addQuad(std::vector<UiVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c);

private:
    const UiMaterialLook& materialLookRead() const;

    static inline const UiMaterialLook kPlainLook{};
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    std::shared_ptr<Material> material_;
    mutable UiMaterialLook look_;
    // Which material, at which version, look_ was read from (fields may swap the material).
    mutable const Material* lookFor_ = nullptr;
    mutable uint64_t lookVersion_ = 0;
    std::vector<UiVertex> mesh_;
    UiRect builtRect_;
    bool dirty_ = true;
};

} // namespace vr

#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace vr {

class Mesh;
class Texture;

// A region of a texture with nine-slice borders. Loaded as "X.png" (the whole image) or
// "X.sprite", a JSON description: {"texture": "UI/Icons/coin"} or a procedural rounded shape
// {"shape": {"size": [96, 96], "radius": 40, "softness": 1.5}} (with "points": N a star of N
// tips, its notches at "inner" times the tip radius, corners rounded by "radius"), or text in
// the game's face {"glyph": {"text": "7", "size": 112, "outline": 7, "color": "#FFFFFF",
// "outlineColor": "#2D3047"}}, with optional "rect", "border" [left, bottom, right, top] and
// "pixelsPerUnit".
class Sprite : public Asset {
public:
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, UiRect rect = {}, Vector4 border = {});
    // A white rounded rectangle (a pill when radius is half the height, a circle when square),
    // with `softness` pixels of edge fade; its corners are the nine-slice border.
    static std::shared_ptr<Sprite> roundedRect(int width, int height, float radius, float softness = 1.5f);
    // A white star of `points` tips (the first straight up) filling the smaller side, its
    // notches at `inner` times the tip radius, corners rounded by `radius` pixels.
    static std::shared_ptr<Sprite> star(int width, int height, int points, float inner, float radius = 0.f,
                                        float softness = 1.5f);
    // `text` in the game's face at `pixelSize`, white (or `fill`) ringed by `outline` pixels of
    // `ring`: digits and signs drawn as images. Null when the face is missing or draws nothing.
    static std::shared_ptr<Sprite> glyph(const std::string& text, int pixelSize, int outline, Color fill, Color ring);
    static std::shared_ptr<Sprite> loadFile(const std::filesystem::path& file, const std::string& resourcePath);

    std::shared_ptr<Texture> texture;
    UiRect rect;                  // pixels of the texture
    Vector4 border{0.f};          // left, bottom, right, top, in pixels
    float pixelsPerUnit = 100.f;  // 100 means one pixel per canvas unit

    // Size in canvas units, and the border in canvas units.
    Vector2 nativeSize() const;
    Vector4 borderUnits() const;
    // Texture coordinates of the sprite's rect.
    Vector2 uvMin() const;
    Vector2 uvMax() const;

    // Size in world units: pixels over pixels per unit.
    Vector2 worldSize() const;
    // A quad one unit across centred on the origin in the xy plane, seen from both sides,
    // showing the rect (mirrored on request). Shared by every world-space renderer drawing
    // this sprite the same way, so they draw instanced; remade when the rect has moved.
    std::shared_ptr<Mesh> worldQuad(bool flipX, bool flipY) const;

private:
    struct Quad {
        std::shared_ptr<Mesh> mesh;
        Vector2 uvMin{0.f}, uvMax{0.f};
    };
    mutable Quad quads_[4]; // by flipX + 2 * flipY
};

} // namespace vr

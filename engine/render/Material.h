#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace vr {

class Texture;

// The shaders we ship. Lit is the soft toon look (two bands, rim light, shadows, fog).
// UiDefault ("UI/Default") and UiHighlight ("UI/Custom/HighlightShader", a soft bright band
// swept across the graphic) are for UI graphics. Lambert is plain diffuse light: no toon bands,
// rim, highlight or received shadows. The role shaders answer to their own names:
// "Custom/DiffuseVertCutoutShadow" is Lit, "Custom/LambertVertHiddenShadow" is Lambert.
// UiMaskCircle ("UI/Custom/GuideCircleMask") and UiMaskRect ("UI/Custom/GuideRectMask") draw
// the graphic everywhere but a hole: a circle of radius "_Slider" or a box of half sizes
// "_SliderX", "_SliderY" round "_Center" (xy, in the units of the graphic's canvas).
enum class ShaderPreset { Lit, Unlit, Transparent, Particle, UiDefault, UiHighlight, Lambert, UiMaskCircle, UiMaskRect };

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };

namespace RenderQueue {
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
} // namespace RenderQueue

// Named shader properties ("_Color", "_MainTex", ...). Each preset declares its properties
// with defaults; hasProperty answers for the preset. A value set for a name the preset does
// not declare is kept (and read back) but changes nothing on screen, except that the UI reads
// "_Bright" and "_MainTex_ST" from any material that holds them.
class Material : public Asset {
public:
    using Value = std::variant<Color, float, Vector4, std::shared_ptr<Texture>>;

    explicit Material(ShaderPreset preset = ShaderPreset::Lit);
    static std::shared_ptr<Material> create(ShaderPreset preset, Color color);
    // A copy with its own identity (renderer instances, tweened copies).
    std::shared_ptr<Material> clone() const;

    ShaderPreset preset() const { return preset_; }
    // Switching preset keeps values set so far and adds the new preset's defaults.
    void setPreset(ShaderPreset preset);
    // "Lit", "Unlit", "Transparent", "Particle", "Lambert" (also "VitalRun/Lit" etc.),
    // "UI/Default", "UI/Custom/HighlightShader" and the two role shader names.
    static bool presetFromName(std::string_view name, ShaderPreset& out);
    static const char* presetName(ShaderPreset preset);

    bool hasProperty(std::string_view name) const;

    void setColor(std::string_view name, Color value);
    void setFloat(std::string_view name, float value);
    void setVector(std::string_view name, Vector4 value);
    void setTexture(std::string_view name, std::shared_ptr<Texture> value);
    // Unknown names read as transparent black / 0 / zero vector / null.
    Color getColor(std::string_view name) const;
    float getFloat(std::string_view name) const;
    Vector4 getVector(std::string_view name) const;
    std::shared_ptr<Texture> getTexture(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color color() const; // kept between changes: the draw list reads it for every renderer
    void setColor(Color value) { setColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
    // "_MainTex_ST": uv scale in xy, offset in zw; (1, 1, 0, 0) when the material holds none.
    Vector4 mainTextureST() const;

    // Opaque presets draw in the geometry queue, transparent ones later, back to front.
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue);
    bool transparent() const { return renderQueue_ >= RenderQueue::kTransparent; }
    // An opaque material whose "_Color" alpha is below 1 draws blended, after the opaque
    // ones, so fades show.
    bool fading() const { return !transparent() && color().a < 1.f; }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode mode);

    const std::map<std::string, Value, std::less<>>& properties() const { return values_; }
    // Bumped by every change.
    uint64_t version() const { return version_; }
    // Everything but "_Color" (which instancing carries per object): materials with equal
    // keys draw in one batch.
    uint64_t batchKey() const;
    // Exact check behind an equal batch key.
    bool batchesWith(const Material& other) const;

    // {"preset": "Lit", "renderQueue": 3000, "blend": "Alpha", "_Color": "#FF8A5B",
    //  "_RimPower": 2, "_MainTex": "Sprite/Icon"}; problems go to ctx.error.
    static std::shared_ptr<Material> fromJson(const Json& j, FieldReadContext& ctx);
    Json toJson() const;

private:
    void set(std::string_view name, Value value);
    template <class T>
    T get(std::string_view name, T fallback) const;

    ShaderPreset preset_;
    int renderQueue_ = RenderQueue::kGeometry;
    BlendMode blend_ = BlendMode::Opaque;
    std::map<std::string, Value, std::less<>> values_;
    uint64_t version_ = 1;
    mutable uint64_t batchKey_ = 0;
    mutable uint64_t batchKeyVersion_ = 0;
    mutable Color color_;
    mutable uint64_t colorVersion_ = 0;
};

} // namespace vr

VR_ENUM_NAMES(vr::BlendMode, "Opaque", "Alpha", "Additive", "Premultiplied");

namespace vr {
// Template fields: a material asset path ("Materials/Track", a .mat file) or an inline
// material object (see Material::fromJson).
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void read(const Json& j, std::shared_ptr<Material>& out, FieldReadContext& ctx);
    static Json write(const std::shared_ptr<Material>& material, FieldWriteContext& ctx);
    static void remap(std::shared_ptr<Material>&, const RemapTable&) {}
};
} // namespace vr

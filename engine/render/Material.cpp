/*
 * Keeps a material's shader settings as named values in a sorted map, filled with defaults from a
 * table of presets, and turns them into JSON and back. A .mat file passes through loadMaterialFile
 * to fromJson, which builds the material for its preset first and then lays the file's values over
 * the defaults. Changes bump version_, and the cached colour and batch key compare their own
 * version with it to know when they are stale. For batching, batchKey gives a quick hash and
 * batchesWith the exact answer, so both must leave out the same property, "_Color".
 */
#include "engine/render/Material.h"

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace vr {
namespace {

struct PresetInfo {
    const char* name;
    int queue;
    BlendMode blend;
    std::vector<std::pair<const char*, Material::Value>> defaults;
};

// Indexes infos by the enum's value, so its rows must stand in the order of ShaderPreset:
// UiHighlight is 5 and takes the sixth row. The tables are function statics built on the first
// call, so the lookup also works during static initialisation.
const PresetInfo& presetInfo(ShaderPreset preset) {
    static const Vector4 wholeTexture(1, 1, 0, 0);
    static const std::vector<std::pair<const char*, Material::Value>> lit = {
        {"_Color", Color{1, 1, 1, 1}},
        {"_MainTex", std::shared_ptr<Texture>()},
        {"_MainTex_ST", wholeTexture},
        {"_EmissionColor", Color{0, 0, 0, 1}},
        {"_RimColor", Color{1, 1, 1, 0.35f}}, // alpha is the rim's strength
        {"_RimPower", 3.f},
        {"_Glossiness", 0.f}, // 0: no highlight
        {"_ShadowColor", Color{0, 0, 0, 0}}, // tints the shaded band; alpha is its strength
        {"_InnerGrowBright", 0.f},           // inner fresnel: glow where the surface faces the eye
        {"_InnerGrowPow", 2.f},
        {"_Bright", 1.f},
    };
    static const std::vector<std::pair<const char*, Material::Value>> lambert = {
        {"_Color", Color{1, 1, 1, 1}},
        {"_MainTex", std::shared_ptr<Texture>()},
        {"_MainTex_ST", wholeTexture},
    };
    static const std::vector<std::pair<const char*, Material::Value>> unlit = {
        {"_Color", Color{1, 1, 1, 1}},
        {"_MainTex", std::shared_ptr<Texture>()},
        {"_MainTex_ST", wholeTexture},
    };
    static const std::vector<std::pair<const char*, Material::Value>> particle = {
        {"_Color", Color{1, 1, 1, 1}},
        {"_MainTex", std::shared_ptr<Texture>()},
    };
    static const std::vector<std::pair<const char*, Material::Value>> ui = {
        {"_Color", Color{1, 1, 1, 1}},
        {"_MainTex", std::shared_ptr<Texture>()},
        {"_MainTex_ST", wholeTexture},
        {"_Bright", 1.f},
    };
    // Starts from a copy of ui, as the two mask lists below do, so a default added to ui reaches
    // all three. ui has to be declared before them.
    static const std::vector<std::pair<const char*, Material::Value>> highlight = [] {
        auto values = ui;
        // The band across the graphic: its angle in degrees, its width and soft edge as
        // fractions of the graphic, and where it is along its sweep (out of sight at -1 and 1).
        values.insert(values.end(), {{"_Angle", 45.f}, {"_Range", 0.2f}, {"_Soft", 0.1f}, {"_CenterOffset", -1.f}});
        return values;
    }();
    static const std::vector<std::pair<const char*, Material::Value>> circleMask = [] {
        auto values = ui;
        values.insert(values.end(), {{"_Center", Vector4(0.f)}, {"_Slider", 0.f}});
        return values;
    }();
    static const std::vector<std::pair<const char*, Material::Value>> rectMask = [] {
        auto values = ui;
        values.insert(values.end(), {{"_Center", Vector4(0.f)}, {"_SliderX", 0.f}, {"_SliderY", 0.f}});
        return values;
    }();
    static const PresetInfo infos[] = {
        {"Lit", RenderQueue::kGeometry, BlendMode::Opaque, lit},
        {"Unlit", RenderQueue::kGeometry, BlendMode::Opaque, unlit},
        {"Transparent", RenderQueue::kTransparent, BlendMode::Alpha, lit},
        {"Particle", RenderQueue::kTransparent, BlendMode::Alpha, particle},
        {"UI/Default", RenderQueue::kTransparent, BlendMode::Alpha, ui},
        {"UI/Custom/HighlightShader", RenderQueue::kTransparent, BlendMode::Alpha, highlight},
        {"Lambert", RenderQueue::kGeometry, BlendMode::Opaque, lambert},
        {"UI/Custom/GuideCircleMask", RenderQueue::kTransparent, BlendMode::Alpha, circleMask},
        {"UI/Custom/GuideRectMask", RenderQueue::kTransparent, BlendMode::Alpha, rectMask},
    };
    return infos[static_cast<int>(preset)];
}

// Folds one value into the running hash. The old seed is shifted into the result, so order matters
// and callers must feed values in a fixed order; batchKey gets that from the sorted map.
template <class T>
void hashCombine(uint64_t& seed, const T& v) {
    seed ^= std::hash<T>{}(v) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

// Reads a .mat file: errors name the file; textures come from the asset database.
class MaterialFileContext : public FieldReadContext {
public:
    explicit MaterialFileContext(std::string source) : source_(std::move(source)) {}
    void error(const std::string& message) override {
        Log::error("Material \"" + source_ + "\": " + message);
        failed = true;
    }
    // A file has no scene to look in, so the reference is reported and the callback is never run.
    void resolveObject(const std::string&, std::function<void(Object*)>) override {
        error("materials cannot reference scene objects");
    }
    std::shared_ptr<Asset> loadAsset(const std::string& path, std::type_index type) override {
        return AssetDatabase::instance().load(path, type);
    }
    bool failed = false;

private:
    std::string source_;
};

// Null only when the text is not JSON or its root is not an object. Other problems are logged
// through ctx and the material is still returned, with whatever could be read.
std::shared_ptr<Asset> loadMaterialFile(const std::filesystem::path& file, const std::string& resourcePath) {
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    MaterialFileContext ctx(file.string());
    // The false turns parse exceptions off, so bad text comes back as a discarded value. A file
    // that could not be opened reads as empty text and ends up here too.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        ctx.error("not valid JSON");
        return nullptr;
    }
    auto material = Material::fromJson(j, ctx);
    if (material) material->setPath(resourcePath);
    return material;
}

// Only the side effect counts: initialising this constant registers the .mat loader, so
// registerLoader has to work during static initialisation.
[[maybe_unused]] const bool registered = AssetDatabase::registerLoader({typeid(Material), {".mat"}, loadMaterialFile});

} // namespace

// Every declared property gets an entry here, which fromJson later relies on to learn a property's
// type.
Material::Material(ShaderPreset preset) : preset_(preset) {
    const auto& info = presetInfo(preset);
    renderQueue_ = info.queue;
    blend_ = info.blend;
    for (const auto& [name, value] : info.defaults) values_.emplace(name, value);
}

std::shared_ptr<Material> Material::create(ShaderPreset preset, Color color) {
    auto m = std::make_shared<Material>(preset);
    m->setColor(color);
    return m;
}

// The copy takes version_ and the caches together, so a cached key or colour stays valid in it.
// Textures are shared with the original, not duplicated.
std::shared_ptr<Material> Material::clone() const { return std::make_shared<Material>(*this); }

// Queue and blend mode go back to the new preset's, dropping any override. Values of the old
// preset stay in values_ and still count in batchKey, so a Lit material switched to Unlit does not
// batch with a fresh Unlit one.
void Material::setPreset(ShaderPreset preset) {
    preset_ = preset;
    const auto& info = presetInfo(preset);
    renderQueue_ = info.queue;
    blend_ = info.blend;
    for (const auto& [name, value] : info.defaults) values_.emplace(name, value); // keeps existing
    ++version_;
}

// Leaves out untouched when the name is unknown; fromJson depends on this to keep its Lit default.
// The prefix is nine characters long with its slash, and is removed before the role names are
// compared, so those work with or without it.
bool Material::presetFromName(std::string_view name, ShaderPreset& out) {
    if (name.starts_with("VitalRun/")) name.remove_prefix(9);
    if (name == "Custom/DiffuseVertCutoutShadow") name = "Lit";
    if (name == "Custom/LambertVertHiddenShadow") name = "Lambert";
    for (ShaderPreset p : {ShaderPreset::Lit, ShaderPreset::Unlit, ShaderPreset::Transparent, ShaderPreset::Particle,
                           ShaderPreset::UiDefault, ShaderPreset::UiHighlight, ShaderPreset::Lambert,
                           ShaderPreset::UiMaskCircle, ShaderPreset::UiMaskRect})
        if (name == presetInfo(p).name) {
            out = p;
            return true;
        }
    return false;
}

const char* Material::presetName(ShaderPreset preset) { return presetInfo(preset).name; }

// Asks the preset's table, not values_, so a value set under an undeclared name does not count as
// a property.
bool Material::hasProperty(std::string_view name) const {
    for (const auto& [declared, value] : presetInfo(preset_).defaults)
        if (name == declared) return true;
    return false;
}

// The version goes up even when the new value equals the old one, so setting a value every frame
// makes the caches recompute every frame. A new type replaces the old one without complaint.
void Material::set(std::string_view name, Value value) {
    auto it = values_.find(name);
    if (it == values_.end()) values_.emplace(std::string(name), std::move(value));
    else it->second = std::move(value);
    ++version_;
}

// A value of another type reads as the fallback, just like a missing name: getFloat("_Color")
// gives 0.
template <class T>
T Material::get(std::string_view name, T fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void Material::setColor(std::string_view name, Color value) { set(name, value); }
void Material::setFloat(std::string_view name, float value) { set(name, value); }
void Material::setVector(std::string_view name, Vector4 value) { set(name, value); }
void Material::setTexture(std::string_view name, std::shared_ptr<Texture> value) { set(name, std::move(value)); }
Color Material::getColor(std::string_view name) const { return get<Color>(name, {0, 0, 0, 0}); }

Color Material::color() const {
    // colorVersion_ starts at 0 and version_ at 1, so the first call always fills the cache. A
    // change that skips ++version_ would leave the old colour showing.
    if (colorVersion_ != version_) {
        color_ = getColor("_Color");
        colorVersion_ = version_;
    }
    return color_;
}
float Material::getFloat(std::string_view name) const { return get<float>(name, 0.f); }
Vector4 Material::getVector(std::string_view name) const { return get<Vector4>(name, Vector4(0.f)); }
std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    return get<std::shared_ptr<Texture>>(name, nullptr);
}
// Particle declares no "_MainTex_ST", so the fallback must be the whole texture; getVector's zero
// vector would scale every uv to a single point.
Vector4 Material::mainTextureST() const { return get<Vector4>("_MainTex_ST", Vector4(1, 1, 0, 0)); }

// transparent() is worked out from this number, so 3000 or more moves a material to the
// transparent side while its blend mode stays as it was.
void Material::setRenderQueue(int queue) {
    renderQueue_ = queue;
    ++version_;
}

void Material::setBlendMode(BlendMode mode) {
    blend_ = mode;
    ++version_;
}

// Both maps are sorted by name, so walking them in step compares equal names. Textures match only
// when they are the same object.
bool Material::batchesWith(const Material& other) const {
    if (this == &other) return true; // renderers mostly share their material
    if (preset_ != other.preset_ || renderQueue_ != other.renderQueue_ || blend_ != other.blend_) return false;
    // One step is enough, as a map holds "_Color" at most once. With it skipped, {_Bright, _Color,
    // _MainTex} can match {_Bright, _MainTex}.
    auto skipColor = [](auto it, auto end) { return it != end && it->first == "_Color" ? std::next(it) : it; };
    auto a = skipColor(values_.begin(), values_.end());
    auto b = skipColor(other.values_.begin(), other.values_.end());
    for (; a != values_.end() && b != other.values_.end();
         a = skipColor(std::next(a), values_.end()), b = skipColor(std::next(b), other.values_.end()))
        if (a->first != b->first || !(a->second == b->second)) return false;
    // If one side still has entries, it holds a property the other lacks.
    return a == values_.end() && b == other.values_.end();
}

// Null only when j is not an object; a bad preset is reported and read as Lit. The preset is taken
// before the other keys because it decides the queue, the blend mode and the declared types they
// are read against, wherever it stands in the object.
std::shared_ptr<Material> Material::fromJson(const Json& j, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected a material object");
        return nullptr;
    }
    ShaderPreset preset = ShaderPreset::Lit;
    if (j.contains("preset")) {
        const Json& p = j["preset"];
        if (!p.is_string() || !presetFromName(p.get<std::string>(), preset))
            ctx.error("unknown shader preset " + p.dump() + "; using Lit");
    }
    auto m = std::make_shared<Material>(preset);
    for (const auto& [key, value] : j.items()) {
        if (key == "preset") continue;
        if (key == "renderQueue") {
            // Starts from the preset's queue, already set by the constructor; blend below does the
            // same.
            int queue = m->renderQueue_;
            FieldCodec<int>::read(value, queue, ctx);
            m->setRenderQueue(queue);
        } else if (key == "blend") {
            BlendMode mode = m->blend_;
            FieldCodec<BlendMode>::read(value, mode, ctx);
            m->setBlendMode(mode);
        } else {
            // The declared type wins; undeclared names are typed by their JSON form.
            auto declared = m->values_.find(key);
            const bool isTexture = declared != m->values_.end()
                                       ? std::holds_alternative<std::shared_ptr<Texture>>(declared->second)
                                       : value.is_object() && value.contains("asset");
            const bool isColor = declared != m->values_.end() ? std::holds_alternative<Color>(declared->second)
                                                               : value.is_string();
            // For example, "_MainTex": "Sprite/Icon" is a texture because it is declared as one,
            // while an undeclared name with "#FF8A5B" becomes a colour and one with an array a
            // vector.
            if (isTexture) {
                std::shared_ptr<Texture> t;
                FieldCodec<std::shared_ptr<Texture>>::read(value, t, ctx);
                m->setTexture(key, std::move(t));
            } else if (isColor) {
                Color c;
                FieldCodec<Color>::read(value, c, ctx);
                m->setColor(key, c);
            } else if (value.is_number()) {
                m->setFloat(key, value.get<float>());
            } else {
                Vector4 v(0.f);
                FieldCodec<Vector4>::read(value, v, ctx);
                m->setVector(key, v);
            }
        }
    }
    return m;
}

// Queue and blend mode are written only where they differ from the preset's, since fromJson gets
// the rest from the preset: Lit at queue 2000 writes no "renderQueue".
Json Material::toJson() const {
    Json j = Json::object();
    j["preset"] = presetName(preset_);
    if (renderQueue_ != presetInfo(preset_).queue) j["renderQueue"] = renderQueue_;
    // Indexes the names by enum value, so VR_ENUM_NAMES must list them in the order of BlendMode.
    if (blend_ != presetInfo(preset_).blend) j["blend"] = EnumNames<BlendMode>::names[int(blend_)];
    for (const auto& [name, value] : values_)
        std::visit(
            [&, n = name](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Colours go out as four numbers, which keeps alpha and values above 1. A texture
                // that is null or has no path is left out, as there is nothing to refer to it by.
                if constexpr (std::is_same_v<V, Color>) j[n] = Json::array({v.r, v.g, v.b, v.a});
                else if constexpr (std::is_same_v<V, float>) j[n] = v;
                else if constexpr (std::is_same_v<V, Vector4>) j[n] = Json::array({v.x, v.y, v.z, v.w});
                else if (v && !v->path().empty()) j[n] = Json{{"asset", v->path()}};
            },
            value);
    return j;
}

// Null clears the field, a string or {"asset": path} loads a shared asset, and anything else is
// read as an inline material.
void FieldCodec<std::shared_ptr<Material>>::read(const Json& j, std::shared_ptr<Material>& out,
                                                  FieldReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    const Json& p = j.is_object() && j.contains("asset") ? j["asset"] : j;
    if (p.is_string()) {
        // The cast gives null if the loaded asset is not a Material, so out can be emptied here.
        out = std::dynamic_pointer_cast<Material>(ctx.loadAsset(p.get<std::string>(), typeid(Material)));
        return;
    }
    // When the inline form cannot be read, out keeps its earlier material.
    if (auto m = Material::fromJson(j, ctx)) out = std::move(m);
}

// A path wins over the contents, so changes made in memory to a loaded material are not written
// with the field; only a material without a path is written inline.
Json FieldCodec<std::shared_ptr<Material>>::write(const std::shared_ptr<Material>& material, FieldWriteContext&) {
    if (!material) return nullptr;
    if (!material->path().empty()) return Json{{"asset", material->path()}};
    return material->toJson();
}

// Different materials can share a key by collision, which is why batchesWith exists. Anything
// added to one of the two must be added to the other, or equal materials may get different keys.
uint64_t Material::batchKey() const {
    if (batchKeyVersion_ == version_) return batchKey_;
    uint64_t seed = 0;
    hashCombine(seed, static_cast<int>(preset_));
    hashCombine(seed, renderQueue_);
    hashCombine(seed, static_cast<int>(blend_));
    for (const auto& [name, value] : values_) {
        if (name == "_Color") continue;
        hashCombine(seed, name);
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, Color>) {
                    for (float f : {v.r, v.g, v.b, v.a}) hashCombine(seed, f);
                } else if constexpr (std::is_same_v<V, float>) {
                    hashCombine(seed, v);
                } else if constexpr (std::is_same_v<V, Vector4>) {
                    for (int i = 0; i < 4; ++i) hashCombine(seed, v[i]);
                } else {
                    // Hashes the texture's address, so a key means something only within the
                    // running process and must not be stored.
                    hashCombine(seed, static_cast<const void*>(v.get()));
                }
            },
            value);
    }
    batchKey_ = seed;
    batchKeyVersion_ = version_;
    return seed;
}

} // namespace vr

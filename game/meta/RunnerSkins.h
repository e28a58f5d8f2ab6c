#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vr {
class SceneObject;
}

// The runner's outfits on sale in the shop: each recolours named parts of the character's
// models (the shirt, the trim, the shorts), so one skin suits all four health models.
struct RunnerSkin {
    int32_t skinId = 0;
    int32_t price = 0;
    nlohmann::json name; // a text, or one per language ("EN", "CN", "TC")
    std::map<std::string, vr::Color> colors; // part group -> colour; absent groups keep theirs
    vr::Color badge;                          // the shop's swatch: "badge", else the shirt colour
};

class RunnerSkins {
public:
    static constexpr const char* path = "Data/Shop/RunnerSkins";

    // The catalogue of `path`, read once; empty (one error logged) when missing or bad.
    static const RunnerSkins& Catalogue();
    // Reads a catalogue; bad entries are skipped with one error naming `source`.
    static RunnerSkins FromJson(const nlohmann::json& j, const std::string& source);

    const std::vector<RunnerSkin>& skins() const { return m_Skins; }
    const RunnerSkin* Find(int32_t skinId) const;
    // The skin's name in the player's language, English when it has none.
    static std::string NameOf(const RunnerSkin& skin);

    // Recolours the parts the skin names on every model below `root` (inactive ones too);
    // returns the renderers changed. An unknown skin changes nothing. The weaker health models
    // ("faded") wear the colours washed towards grey, so the kit still shows how the runner is.
    int Wear(vr::SceneObject& root, int32_t skinId) const;
    // Wears the profile's skin (nothing without a profile).
    static void WearProfileSkin(vr::SceneObject& root);

private:
    std::map<std::string, std::vector<std::string>> m_Groups; // group -> part names
    vr::Color m_FadeColor{0.64f, 0.67f, 0.69f, 1};
    std::map<std::string, float> m_Faded; // model name -> share of the fade colour
    std::vector<RunnerSkin> m_Skins;
};

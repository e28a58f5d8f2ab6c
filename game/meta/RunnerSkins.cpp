/*
 * Reads a list of skins from JSON and paints a model's parts in a skin's colours. FromJson reads
 * groups of part names first, then the faded models, then the skins, whose colours refer to those
 * groups. Wear looks a skin up, spreads its group colours over part names and matches these to the
 * object names under a root. Catalogue holds the one list that WearProfileSkin uses.
 */
#include "game/meta/RunnerSkins.h"

#include <charconv>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/shell/Game.h"
#include "game/shell/MGameUser.h"
#include "game/util/GameDebug.h"
#include "game/util/Localization.h"

namespace {

std::optional<vr::Color> ParseColor(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    // from_chars stops at the first character that is no hex digit, so the end has to be checked
    // too: "#12G456" would otherwise pass as 0x12.
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return vr::Color::fromHex(rgb);
}

} // namespace

const RunnerSkins& RunnerSkins::Catalogue() {
    static const RunnerSkins catalogue = [] {
        const auto file = vr::AssetDatabase::instance().load<vr::TextAsset>(path);
        return FromJson(file ? nlohmann::json::parse(file->text, nullptr, false) : nlohmann::json(), path);
    }();
    return catalogue;
}

RunnerSkins RunnerSkins::FromJson(const nlohmann::json& j, const std::string& source) {
    RunnerSkins out;
    if (!j.is_object()) {
        GameDebug::LogError("Runner skins \"" + source + "\": missing or not a JSON object; the shop has no skins");
        return out;
    }
    int bad = 0;
    // member returns a reference, so the empty object used for an absent key has to outlive the
    // call; being empty, it makes the loops below run zero times.
    static const nlohmann::json none = nlohmann::json::object();
    const auto member = [](const nlohmann::json& in, const char* key) -> const nlohmann::json& {
        const auto it = in.find(key);
        return it == in.end() ? none : *it;
    };
    for (auto& [group, parts] : member(j, "groups").items()) {
        if (!parts.is_array()) {
            ++bad;
            continue;
        }
        // A group enters m_Groups with its first valid part, so one without any stays unknown to
        // the skins.
        for (auto& part : parts)
            if (part.is_string()) out.m_Groups[group].push_back(part.get<std::string>());
            else ++bad;
    }
    const nlohmann::json& faded = member(j, "faded");
    if (auto color = ParseColor(member(faded, "color"))) out.m_FadeColor = *color;
    for (auto& [model, share] : member(faded, "models").items())
        if (share.is_number() && share.get<double>() >= 0 && share.get<double>() <= 1) out.m_Faded[model] = share.get<float>();
        else ++bad;
    const nlohmann::json& skins = member(j, "skins");
    for (auto& entry : skins.is_array() ? skins : nlohmann::json::array()) {
        RunnerSkin skin;
        const auto id = entry.is_object() ? entry.value("skinId", nlohmann::json()) : nlohmann::json();
        const auto price = entry.is_object() ? entry.value("price", nlohmann::json()) : nlohmann::json();
        // Ids have to be unique, and the first entry with an id wins. A price of 0 is accepted, a
        // negative one is not.
        if (!id.is_number_integer() || id.get<int64_t>() < 0 || !price.is_number_integer() || price.get<int64_t>() < 0 ||
            out.Find(static_cast<int32_t>(id.get<int64_t>()))) {
            ++bad;
            continue;
        }
        skin.skinId = id.get<int32_t>();
        skin.price = price.get<int32_t>();
        skin.name = entry.value("name", nlohmann::json());
        for (auto& [group, value] : member(entry, "colors").items()) {
            // Only known groups are stored, as Wear calls at() on m_Groups, which throws for a
            // missing key.
            if (auto color = ParseColor(value); color && out.m_Groups.contains(group)) skin.colors[group] = *color;
            else ++bad;
        }
        const auto badge = ParseColor(member(entry, "badge"));
        skin.badge = badge ? *badge : skin.colors.contains("shirt") ? skin.colors.at("shirt") : vr::Color{};
        out.m_Skins.push_back(std::move(skin));
    }
    if (bad > 0) GameDebug::LogError("Runner skins \"" + source + "\": " + std::to_string(bad) + " bad entries skipped");
    return out;
}

const RunnerSkin* RunnerSkins::Find(int32_t skinId) const {
    for (auto& skin : m_Skins)
        if (skin.skinId == skinId) return &skin;
    return nullptr;
}

// A plain string serves every language; an object is read by the current language, then by "EN".
std::string RunnerSkins::NameOf(const RunnerSkin& skin) {
    if (skin.name.is_string()) return skin.name.get<std::string>();
    if (!skin.name.is_object()) return "";
    const char* lang = ToString(Localization::language());
    if (skin.name.contains(lang) && skin.name[lang].is_string()) return skin.name[lang].get<std::string>();
    return skin.name.value("EN", "");
}

int RunnerSkins::Wear(vr::SceneObject& root, int32_t skinId) const {
    const RunnerSkin* skin = Find(skinId);
    if (!skin) return 0;
    std::map<std::string, vr::Color> byPart;
    // A part listed in two of the skin's groups takes the colour of the group visited last.
    for (auto& [group, color] : skin->colors)
        for (auto& part : m_Groups.at(group)) byPart[part] = color;
    int changed = 0;
    for (vr::MeshRenderer* r : root.getComponentsInChildren<vr::MeshRenderer>(true)) {
        const auto it = byPart.find(r->gameObject()->name());
        if (it == byPart.end()) continue;
        float fade = 0;
        // The climb does not end at the first match, so the faded name nearest the root wins; the
        // root itself counts, its parent does not.
        for (const vr::SceneObject* at = r->gameObject(); at && at != root.parent(); at = at->parent())
            if (const auto f = m_Faded.find(at->name()); f != m_Faded.end()) fade = f->second;
        const vr::Color c = it->second;
        // Moves each colour channel by the share: red 0.2 with a fade red of 1.0 and a share of
        // 0.5 becomes 0.6. Alpha is kept.
        r->material().setColor({c.r + (m_FadeColor.r - c.r) * fade, c.g + (m_FadeColor.g - c.g) * fade,
                                c.b + (m_FadeColor.b - c.b) * fade, c.a});
        ++changed;
    }
    return changed;
}

void RunnerSkins::WearProfileSkin(vr::SceneObject& root) {
    // No game, no user or a user of another type leaves the model's colours alone.
    const Game* game = Game::Instance();
    if (const auto* user = game ? dynamic_cast<const MGameUser*>(game->user()) : nullptr)
        Catalogue().Wear(root, user->curSkinId());
}

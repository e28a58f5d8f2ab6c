/*
 * Pairs scene templates with map files by the number in their names. LevelSource::Find chooses
 * which folders to search, a Collector takes in the files and groups them by id, and its Result
 * hands back the list. The choice of folders depends on whether the path is, or lies in, an assets
 * tree, which is recognised by its level folder. Files must all be added before Result is called,
 * since a template of another battle kind may turn up after the map file that shares its id.
 */
#include "tools/levelcheck/LevelSource.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kLevelFolder = fs::path("Scene") / "Battle" / "场景";
const fs::path kMapFolder = fs::path("Data") / "Shared" / "Map" / "Battle";
const std::string kMapPrefix = "地图_";

// Nine digits is the limit because 999999999 still fits in an int. The text must be used up to its
// end, so "03" gives 3, while "3a" and an empty text give nothing.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    if (text.empty() || text.size() > 9) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> TemplateId(const fs::path& file) {
    if (file.extension() != ".prefab") return std::nullopt;
    return Digits(file.stem().string());
}

// The prefix is cut off by its length in bytes, which matches the byte string the stem is held in:
// "地图_12.bytes" gives 12.
std::optional<int> MapId(const fs::path& file) {
    const std::string stem = file.stem().string();
    if (file.extension() != ".bytes" || !stem.starts_with(kMapPrefix)) return std::nullopt;
    return Digits(std::string_view(stem).substr(kMapPrefix.size()));
}

// Scene templates of other battle kinds share the level folder; a file that does not even
// parse is kept, so its fault is reported rather than hidden.
bool IsRunnerLevel(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const auto root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return true;
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return true;
    bool anyScene = false;
    for (auto& c : *components) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const std::string type = c["type"];
        if (type == "MBattle3DScene") return true;
        anyScene = anyScene || type.ends_with("Battle3DScene");
    }
    // A template with no scene component at all stays in the list; it is turned away when it has
    // scenes and none of them is the runner's.
    return !anyScene;
}

class Collector {
public:
    void Add(const fs::path& file) {
        // The two kinds have different extensions, so a file can't be both, and one that is
        // neither is passed over. Ids of other battle kinds' templates are noted for Result to
        // use.
        if (auto id = TemplateId(file)) {
            if (IsRunnerLevel(file)) Keep(m_Levels[*id], m_Levels[*id].templateFile, file);
            else m_OtherScenes.insert(*id);
        } else if (auto mapId = MapId(file)) {
            Keep(m_Levels[*mapId], m_Levels[*mapId].mapFile, file);
        }
    }
    void AddFolder(const fs::path& folder, bool recursive) {
        std::error_code ec;
        // An absent folder adds nothing, so a tree without a map folder still yields its
        // templates.
        if (!fs::is_directory(folder, ec)) return;
        if (recursive) {
            for (auto& e : fs::recursive_directory_iterator(folder, ec))
                if (e.is_regular_file()) Add(e.path());
        } else {
            for (auto& e : fs::directory_iterator(folder, ec))
                if (e.is_regular_file()) Add(e.path());
        }
    }
    std::vector<LevelSource> Result(std::optional<int> only) const {
        std::vector<LevelSource> out;
        for (auto& [id, level] : m_Levels) {
            if (only && id != *only) continue;
            // A map file that goes with another battle kind's template is not a runner level
            // lacking its template, so it is dropped. The level stays if a runner template has the
            // same id.
            if (level.templateFile.empty() && m_OtherScenes.contains(id)) continue;
            out.push_back(level);
            out.back().id = id;
        }
        return out;
    }

private:
    // Directory order is arbitrary: the first name in sorted order is the level's file.
    static void Keep(LevelSource& level, fs::path& slot, const fs::path& file) {
        // The larger name must be pushed before the slot is overwritten, or it would be lost.
        // "3.prefab" and "03.prefab" end the same way in either order: "03.prefab" in the slot,
        // "3.prefab" in sameId.
        if (slot.empty()) slot = file;
        else level.sameId.push_back(std::max(slot, file)), slot = std::min(slot, file);
    }

    std::map<int, LevelSource> m_Levels;
    std::set<int> m_OtherScenes;
};

bool IsAssetsTree(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / kLevelFolder, ec);
}

// The assets tree a level or map file sits in, if it sits in one.
std::optional<fs::path> AssetsTreeOf(const fs::path& file) {
    const fs::path parent = fs::absolute(file).parent_path();
    for (const fs::path& inner : {kLevelFolder, kMapFolder}) {
        fs::path root = parent;
        const auto depth = std::distance(inner.begin(), inner.end());
        // Climbs one parent for each part of the folder, three for the level folder and four for
        // the map folder. Joining the parts on again then shows whether the file really lies
        // there.
        for (auto i = 0; i < depth; ++i) root = root.parent_path();
        if (fs::absolute(root / inner).lexically_normal() == parent.lexically_normal() && IsAssetsTree(root)) return root;
    }
    return std::nullopt;
}

} // namespace

std::optional<fs::path> LevelSource::AssetsTree(const fs::path& path) {
    std::error_code ec;
    // A directory counts only if it is the root of the tree; a file is traced upwards from where
    // it lies.
    if (fs::is_directory(path, ec)) return IsAssetsTree(path) ? std::optional(path) : std::nullopt;
    return AssetsTreeOf(path);
}

std::vector<LevelSource> LevelSource::Find(const fs::path& path) {
    Collector collector;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        if (IsAssetsTree(path)) {
            collector.AddFolder(path / kLevelFolder, false);
            collector.AddFolder(path / kMapFolder, false);
        } else {
            collector.AddFolder(path, true);
        }
        return collector.Result(std::nullopt);
    }
    const auto id = TemplateId(path) ? TemplateId(path) : MapId(path);
    if (!id) return {};
    // Both folders are read even for a single file, because its partner lies in the other one;
    // Result then narrows the list to the one id.
    if (auto root = AssetsTreeOf(path)) {
        collector.AddFolder(*root / kLevelFolder, false);
        collector.AddFolder(*root / kMapFolder, false);
    } else {
        // A bare file name has an empty parent path, which stands for the current folder.
        collector.AddFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path(), false);
    }
    auto found = collector.Result(id);
    // The named file is the one checked, even where the tree holds another with the same id.
    for (auto& level : found) (TemplateId(path) ? level.templateFile : level.mapFile) = path;
    // Result can be empty for a file that was named, such as a template of another battle kind. It
    // is still returned, with its partner's path left empty.
    if (found.empty()) found.push_back({*id, TemplateId(path) ? path : fs::path(), MapId(path) ? path : fs::path()});
    return found;
}

/*
 * Builds asset paths from ids and names and fetches them through Load, which sends each path
 * through LookupPath before asking the asset database. Text names are joined to their folder by
 * JoinName, which refuses anything but one plain segment, while paths built from integers can use
 * Join directly because digits hold no separator. A failed load comes back as a null pointer, so
 * callers must test the result.
 */
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace {
bool endsWith(std::string_view s, std::string_view tail) {
    // The size test must come first: with a shorter s the subtraction would wrap around and substr
    // would throw.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
} // namespace

std::string ResourceManager::Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::optional<std::string> ResourceManager::JoinName(std::string_view folder, std::string_view name) {
    // A slash or backslash would let the name reach into another folder, ".." would climb out of
    // this one, and an embedded null character would cut the path short wherever it is read as a C
    // string.
    const bool plain = !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
                       name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
    if (!plain) {
        GameDebug::LogError("Refusing resource name \"" + std::string(name) + "\" under " + std::string(folder) +
                            ": a plain file name is expected");
        return std::nullopt;
    }
    return Join(folder, name);
}

std::string ResourceManager::D2(int n) {
    // Widening before the negation keeps the lowest int defined, since its positive counterpart
    // does not fit an int. The sign stays outside the padding, so -3 gives "-03".
    const std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    return (n < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

std::string ResourceManager::StripExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot counts only after the first character of the last segment: "a.b/c" and "dir/.cfg" stay
    // whole, while "dir/x.y.png" becomes "dir/x.y".
    if (dot == std::string_view::npos || dot <= start) return std::string(path);
    return std::string(path.substr(0, dot));
}

std::optional<std::string> ResourceManager::LookupPath(std::string_view resPath, bool usePool) {
    if (usePool) return std::nullopt;
    // Editor-style asset paths are not loadable in the game; quietly nothing.
    if (resPath.find("Assets") != std::string_view::npos) return std::nullopt;
    // The extension goes first, so paths that differ only there lead to the same lookup. Unlike
    // the two silent exits above, a path refused by normalize is logged.
    const auto checked = vr::AssetDatabase::normalize(StripExtension(resPath));
    if (!checked) {
        GameDebug::LogError("Unsafe resource path \"" + std::string(resPath) + "\"");
        return std::nullopt;
    }
    return checked;
}

std::string ResourceManager::WithPrefabExtension(std::string_view path) {
    // Load strips one extension again, so the suffix protects a dot that belongs to the name:
    // "Hit.v2" becomes "Hit.v2.prefab" and is looked up as "Hit.v2", where the bare name would be
    // cut to "Hit".
    return endsWith(path, ".prefab") ? std::string(path) : std::string(path) + ".prefab";
}

std::shared_ptr<vr::Sprite> ResourceManager::LoadSprite(std::string_view folderPath, std::string_view spirteName) {
    const auto joined = JoinName(folderPath, spirteName);
    if (!joined) return nullptr;
    // A given extension is replaced, so "a.jpg" turns into "a.png". Load removes the ".png" again
    // before the lookup, which leaves it visible only in the failure message below.
    const std::string path = StripExtension(*joined) + ".png";
    auto sprite = Load<vr::Sprite>(path);
    if (!sprite) LogShowy("LoadSprite failed! path:" + path);
    return sprite;
}

// One lookup: the asset database already tries every sound format for the stem.
std::shared_ptr<vr::AudioClip> ResourceManager::LoadAudio(std::string_view path) {
    const std::string stem = StripExtension(path);
    auto clip = Load<vr::AudioClip>(stem);
    if (!clip) LogShowy("LoadAudio failed! path:" + stem);
    return clip;
}

std::shared_ptr<vr::AudioClip> ResourceManager::LoadAudio(std::string_view audiosDir, std::string_view audioName) {
    const auto path = JoinName(audiosDir, audioName);
    return path ? LoadAudio(*path) : nullptr;
}

std::shared_ptr<vr::AudioClip> ResourceManager::LoadUIAudio(std::string_view audioName) {
    return LoadAudio(uiSoundPath, audioName);
}

std::shared_ptr<vr::AudioClip> ResourceManager::LoadBattleSceneAudio(std::string_view audioName) {
    return LoadAudio(battleSceneSoundPath, audioName);
}

std::shared_ptr<vr::AudioClip> ResourceManager::LoadPetSceneAudio(int petId, std::string_view audioName) {
    // Pet 3 gives "Roles/03/Sound/"; Join adds no second slash after the trailing one.
    return LoadAudio(std::string(rolesPrefabsPath) + "/" + D2(petId) + "/Sound/", audioName);
}

std::string ResourceManager::GetRolePrefabPath(int roleId) {
    // The folder and the prefab share the padded id, so role 7 gives "Roles/07/07".
    return Join(rolesPrefabsPath, D2(roleId) + "/" + D2(roleId));
}

std::shared_ptr<vr::Template> ResourceManager::LoadRolePrefab(int roleId) {
    // With log false, a role without a prefab yields null and no error, only the verbose note from
    // Load.
    return LoadRolePrefab(GetRolePrefabPath(roleId), false);
}

std::shared_ptr<vr::Template> ResourceManager::LoadRolePrefab(std::string_view path, bool log) {
    const std::string full = WithPrefabExtension(path);
    auto prefab = Load<vr::Template>(full);
    if (!prefab && log) GameDebug::LogError("LoadRolePrefab failed! path:" + full);
    return prefab;
}

std::shared_ptr<vr::Sprite> ResourceManager::LoadRoleIcon(int roleId) { return LoadSprite(petIconsPath, D2(roleId)); }

std::shared_ptr<vr::Sprite> ResourceManager::LoadRoleSkinIcon(int skinId) {
    return LoadSprite(skinIconsPath, D2(skinId));
}

std::shared_ptr<vr::Sprite> ResourceManager::LoadSkillIcon(int skillId) {
    return Load<vr::Sprite>(Join(skillIconsPath, D2(skillId)));
}

std::shared_ptr<vr::Sprite> ResourceManager::LoadPropIcon(int propId) {
    // The id is not padded here, unlike the D2 names: prop 7 is "img_prop_7".
    return Load<vr::Sprite>(Join(propIconsPath, "img_prop_" + std::to_string(propId)));
}

std::shared_ptr<vr::Sprite> ResourceManager::LoadGoodsIcon(std::string_view goodsId) {
    // The prefix is added before the check, so a slash inside goodsId is still refused, but an
    // empty goodsId passes as "img_goods_" and is then looked up like any other name.
    const auto path = JoinName(goodsIconsPath, "img_goods_" + std::string(goodsId));
    return path ? Load<vr::Sprite>(*path) : nullptr;
}

std::shared_ptr<vr::Sprite> ResourceManager::LoadOtherIcon(std::string_view spriteName) {
    const auto path = JoinName(otherIconsPath, spriteName);
    return path ? Load<vr::Sprite>(*path) : nullptr;
}

std::shared_ptr<vr::Sprite> ResourceManager::LoadRankIcon(int rank) {
    return Load<vr::Sprite>(Join(rankIconsPath, "img_rank_icon" + std::to_string(rank)));
}

std::shared_ptr<vr::Sprite> ResourceManager::LoadSquareIcon(int squareId) {
    return Load<vr::Sprite>(Join(squareIconsPath, D2(squareId)));
}

std::shared_ptr<vr::Font> ResourceManager::LoadFont(std::string_view languageType) {
    const auto path = JoinName(fontPath, languageType);
    return path ? Load<vr::Font>(*path) : nullptr;
}

std::shared_ptr<vr::Template> ResourceManager::LoadItem(int typeId) {
    // Folder and file repeat the same name: type 5 gives "Item05/Item05.prefab" below itemDirPath.
    const std::string item = "Item" + D2(typeId);
    return Load<vr::Template>(Join(itemDirPath, item + "/" + item + ".prefab"));
}

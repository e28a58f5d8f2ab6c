/*
 * Turns the JSON skin configuration into a list of SkinConfigData and finds entries in it. Read
 * loads the text asset and hands its text to Parse, which walks dataList and fills one entry at a
 * time through ReadInt and ReadText. Problems are logged rather than thrown, so a bad member costs
 * only that member and the rest of the list is still read.
 */
#include "game/role/SkinConfigDataCollection.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/TextAsset.h"
#include "game/res/ResourceManager.h"
#include "game/util/GameDebug.h"

namespace {
using Json = nlohmann::json;

// Gives the position as it stands in the file, counted from 0: the third entry is "dataList[2]".
std::string EntryName(size_t index) { return "dataList[" + std::to_string(index) + "]"; }

void WrongType(size_t index, const char* member, const Json& value) {
    GameDebug::LogError("SkinProvidersData " + EntryName(index) + "." + member + ": expected a whole number, got " +
                        (value.is_number() ? value.dump() : std::string(value.type_name())));
}

// Leaves out untouched when the member is absent, null or unusable, so the caller's default stays.
void ReadInt(const Json& entry, size_t index, const char* member, int& out) {
    const auto it = entry.find(member);
    if (it == entry.end() || it->is_null()) return;
    if (it->is_number_integer() || it->is_number_unsigned()) {
        // Read as long long first so that the range can be tested before narrowing: 3000000000 is
        // a whole number but does not fit an int, so it is reported instead of wrapping to a
        // negative id. A value such as 1.0 is stored as a float and is reported too.
        const auto v = it->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return;
        }
    }
    WrongType(index, member, *it);
}

void ReadText(const Json& entry, size_t index, const char* member, std::string& out) {
    const auto it = entry.find(member);
    if (it == entry.end() || it->is_null()) return;
    if (it->is_string()) out = it->get<std::string>();
    else GameDebug::LogError("SkinProvidersData " + EntryName(index) + "." + member + ": expected text, got " +
                             it->type_name());
}
} // namespace

// Searches in file order, so of two entries with the same pair the earlier one wins. The pointer
// leads into dataList and is valid only while this collection lives and its list is unchanged.
const SkinConfigData* SkinConfigDataCollection::GetSkinProviderData(int roleId, int skinIndex) const {
    for (const auto& d : dataList)
        if (d.roleId == roleId && d.skinIndex == skinIndex) return &d;
    return nullptr;
}

SkinConfigDataCollection SkinConfigDataCollection::Parse(std::string_view text) {
    SkinConfigDataCollection out;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string("read Error:") + e.what());
        return out;
    }
    if (!root.is_object()) {
        GameDebug::LogError(std::string("read Error:expected an object, got ") + root.type_name());
        return out;
    }
    const auto list = root.find("dataList");
    if (list == root.end() || list->is_null()) return out;
    if (!list->is_array()) {
        GameDebug::LogError(std::string("read Error:dataList is not an array but ") + list->type_name());
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        SkinConfigData d;
        if (!entry.is_object()) {
            GameDebug::LogError("SkinProvidersData " + EntryName(i) + ": expected an object, got " + entry.type_name());
            // A default entry takes the place of the bad one, so positions in dataList stay equal
            // to positions in the file.
            out.dataList.push_back(d);
            continue;
        }
        ReadInt(entry, i, "roleId", d.roleId);
        ReadInt(entry, i, "skinIndex", d.skinIndex);
        ReadText(entry, i, "skinModelPath", d.skinModelPath);
        ReadText(entry, i, "materialPath", d.materialPath);
        ReadText(entry, i, "texPath", d.texPath);
        ReadText(entry, i, "animControllerPath", d.animControllerPath);
        out.dataList.push_back(std::move(d));
    }
    return out;
}

SkinConfigDataCollection SkinConfigDataCollection::Read() {
    auto text = ResourceManager::Load<vr::TextAsset>(filePath);
    if (!text) {
        GameDebug::LogError(std::string("read Error:") + filePath + " not found");
        return {};
    }
    return Parse(text->text);
}

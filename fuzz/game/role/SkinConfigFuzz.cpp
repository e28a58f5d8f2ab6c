// The skin configuration is shipped JSON: any bytes must read as a collection (empty when the
// text is not the expected object), every entry's numbers and paths hold what the text said
// when it said it with the right type, and lookups find the first matching entry.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/game/FuzzCheck.h"
#include "game/role/SkinConfigDataCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto collection = SkinConfigDataCollection::Parse(text);
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const bool listed = json.is_object() && json.contains("dataList") && json["dataList"].is_array();
    fuzz::Require(listed || collection.dataList.empty(), "no list in the text, no entries");
    if (!listed) return 0;
    const auto& list = json["dataList"];
    fuzz::Require(collection.dataList.size() == list.size(), "one entry per listed item");
    for (size_t i = 0; i < list.size(); ++i) {
        const SkinConfigData& d = collection.dataList[i];
        const auto& e = list[i];
        if (e.is_object() && e.contains("skinModelPath") && e["skinModelPath"].is_string())
            fuzz::Require(d.skinModelPath == e["skinModelPath"].get<std::string>(), "a text member reads as written");
        if (!(e.is_object() && e.contains("roleId") && e["roleId"].is_number_integer()))
            fuzz::Require(d.roleId == 0, "a missing or wrong-typed number reads 0");
        const SkinConfigData* found = collection.GetSkinProviderData(d.roleId, d.skinIndex);
        fuzz::Require(found && found <= &d, "the lookup finds this entry or an earlier one");
    }
    return 0;
}

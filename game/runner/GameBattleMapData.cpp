/*
 * Extends the base map record with one optional array, handled after the base members, so in the
 * ordered output it follows them.
 */
#include "game/runner/GameBattleMapData.h"

void GameBattleMapData::ReadMembers(MapFileReader& reader) {
    BattleMapData::ReadMembers(reader);
    reader.Vectors("bugsColonyPosArr", bugsColonyPosArr);
}

void GameBattleMapData::WriteMembers(nlohmann::ordered_json& out) const {
    BattleMapData::WriteMembers(out);
    // An absent array is saved as null, an empty one as [], so the two stay distinct.
    if (!bugsColonyPosArr) {
        out["bugsColonyPosArr"] = nullptr;
        return;
    }
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const Vector3Data& v : *bugsColonyPosArr)
        arr.push_back({{"x", ShortestFloat(v.x)}, {"y", ShortestFloat(v.y)}, {"z", ShortestFloat(v.z)}});
    out["bugsColonyPosArr"] = std::move(arr);
}

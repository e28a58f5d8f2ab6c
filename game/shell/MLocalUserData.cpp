/*
 * Copies the runner's profile into a record and the record to and from JSON. The base class goes
 * first each time. A new field must join User2Data, ToJson, FromJson and MGameUser::_Init, or a
 * restart loses it.
 */
#include "game/shell/MLocalUserData.h"

#include <limits>

#include "game/shell/MGameUser.h"

void MLocalUserData::InitTestData() {
    LocalUserData::InitTestData();
    curRoleId = 1;
}

std::unique_ptr<MLocalUserData> MLocalUserData::User2Data(const MGameUser& user) {
    auto data = std::make_unique<MLocalUserData>();
    data->CopyFrom(user);
    data->curRoleId = user.curRoleId();
    data->curSkinId = user.curSkinId();
    data->ownedSkins = user.ownedSkins();
    data->lastBonusDate = user.lastBonusDate();
    return data;
}

nlohmann::ordered_json MLocalUserData::ToJson() const {
    auto j = LocalUserData::ToJson();
    j["curRoleId"] = curRoleId;
    j["curSkinId"] = curSkinId;
    // A missing list is written as null, which keeps it apart from an empty one.
    j["ownedSkins"] = ownedSkins ? nlohmann::ordered_json(*ownedSkins) : nlohmann::ordered_json();
    j["lastBonusDate"] = lastBonusDate;
    return j;
}

void MLocalUserData::FromJson(const nlohmann::json& j) {
    LocalUserData::FromJson(j);
    curRoleId = ReadInt(j, "curRoleId", 1, 1, std::numeric_limits<int32_t>::max());
    curSkinId = ReadInt(j, "curSkinId", 0, 0, std::numeric_limits<int32_t>::max());
    ownedSkins = ReadList(j, "ownedSkins", false);
    // The upper bound is the last day of the largest four-digit year in yyyymmdd form.
    lastBonusDate = ReadInt(j, "lastBonusDate", 0, 0, 99991231);
}

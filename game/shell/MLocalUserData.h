#pragma once
#include "game/shell/LocalUserData.h"

class MGameUser;

// The runner's stored profile: the base record plus the role the player runs with.
class MLocalUserData : public LocalUserData {
public:
    int32_t curRoleId = 0;
    // The outfit the runner wears and the ones bought; older profiles lack them and start
    // with the plain outfit (0), which everyone owns.
    int32_t curSkinId = 0;
    IntList ownedSkins;
    // The date (yyyymmdd) whose login bonus was collected last; 0 before the first.
    int32_t lastBonusDate = 0;

    void InitTestData() override;
    static std::unique_ptr<MLocalUserData> User2Data(const MGameUser& user);

    nlohmann::ordered_json ToJson() const override;
    void FromJson(const nlohmann::json& j) override;
};

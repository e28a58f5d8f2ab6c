#pragma once
#include "game/shell/LocalUserData.h"

class MGameUser;

// The runner's stored profile: the base record plus the role the player runs with.
class MLocalUserData : public LocalUserData {
public:
    int32_t curRoleId = 0;

    void InitTestData() override;
    static std::unique_ptr<MLocalUserData> User2Data(const MGameUser& user);

    nlohmann::ordered_json ToJson() const override;
    void FromJson(const nlohmann::json& j) override;
};

#pragma once
#include "game/shell/GameUser.h"

// The runner's profile: the base profile plus the role the player runs with, which only the
// stored record sets.
class MGameUser : public GameUser {
public:
    int32_t curRoleId() const { return m_CurRoleId; }
    std::unique_ptr<LocalUserData> GetLocalUserData() const override;

protected:
    void _Init(const LocalUserData& localUserData) override;

private:
    int32_t m_CurRoleId = 0;
};

#pragma once
#include "game/shell/GameData.h"
#include "game/shell/MGameUser.h"

// The runner's holder: its profile is always an MGameUser (anything else is refused).
class MGameData : public GameData {
public:
    MGameData() : m_User(std::make_unique<MGameUser>()) {}

    GameUser* gameUser() const override { return m_User.get(); }
    void gameUser(std::unique_ptr<GameUser> user) override;
    MGameUser* user() const { return m_User.get(); }

private:
    std::unique_ptr<MGameUser> m_User;
};

#pragma once
#include <memory>

#include "game/shell/GameUser.h"

// Holds the live profile for the game.
class GameData {
public:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    virtual ~GameData() = default;

    virtual GameUser* gameUser() const = 0;
    virtual void gameUser(std::unique_ptr<GameUser> user) = 0;
};

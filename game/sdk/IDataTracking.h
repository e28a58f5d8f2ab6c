#pragma once
#include <string>

// The analytics hook the game calls at every start.
class IDataTracking {
public:
    virtual ~IDataTracking() = default;
    virtual void GameStart(const std::string& channelId) = 0;
};

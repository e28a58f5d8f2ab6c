#pragma once
#include "game/sdk/IDataTracking.h"

// The desktop build has no analytics back end behind the start hook.
class EngineDataTracking : public IDataTracking {
public:
    void GameStart(const std::string& channelId) override;
};

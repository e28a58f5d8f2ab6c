/*
 * Accepts the start notice and does nothing with it.
 */
#include "game/sdk/EngineDataTracking.h"

void EngineDataTracking::GameStart(const std::string& /*channelId*/) {}

#pragma once
#include "game/battle/BuffProcessor.h"

// Shows a floating number over the character for each hit the local player deals.
class BattleDamageProcessor : public BuffProcessor {
public:
    using BuffProcessor::BuffProcessor;

protected:
    void _OnEnter(RoleEntity* role, BattleBuff& buff) override;
    void _BuffProcess(RoleEntity* /*role*/, BattleBuff& /*buff*/) override {}
};

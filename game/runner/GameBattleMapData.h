#pragma once
#include <optional>
#include <vector>

#include "game/battle/BattleMapData.h"
#include "game/battle/Vector3Data.h"

// The runner's map file: the battle's record plus the old bug colony positions, which no
// rule reads but which a file may carry and a save keeps.
class GameBattleMapData : public BattleMapData {
public:
    std::optional<std::vector<Vector3Data>> bugsColonyPosArr;

    void ReadMembers(MapFileReader& reader) override;
    void WriteMembers(nlohmann::ordered_json& out) const override;
};

// The runner's map files: any bytes read as a record or as nothing (with its error), the
// colony positions of any shape included; a record read writes back to text that reads as
// the same record, positions and all.
#include <cstdint>
#include <string>

#include "fuzz/game/FuzzCheck.h"
#include "game/runner/GameBattleMapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto record = BattleMapData::Parse<GameBattleMapData>(bytes, "fuzz input");
    if (!record) return 0;
    const std::string text = record->ToBytes();
    auto again = BattleMapData::Parse<GameBattleMapData>(text, "written");
    fuzz::Require(again != nullptr, "what is written reads back");
    fuzz::Require(again->bugsColonyPosArr == record->bugsColonyPosArr, "the colony positions survive a save");
    fuzz::Require(again->ToBytes() == text, "a written record reads back as the same record");
    return 0;
}

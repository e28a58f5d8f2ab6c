// Map files are content a level tool writes and a person may edit: any bytes must read as a
// record or as nothing (with its error), and a record read must write back to text that reads
// as the same record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/game/FuzzCheck.h"
#include "game/battle/BattleMapData.h"

namespace {
// A record with the optional position list a game adds, so that member is read too.
struct ColonyMapData : BattleMapData {
    std::optional<std::vector<Vector3Data>> colony;
    void ReadMembers(MapFileReader& reader) override {
        BattleMapData::ReadMembers(reader);
        reader.Vectors("bugsColonyPosArr", colony);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto record = BattleMapData::Parse<ColonyMapData>(bytes, "fuzz input");
    if (!record) return 0;
    fuzz::Require(record->mapId >= 0, "a map id read is never negative");
    const std::string text = record->ToBytes();
    auto again = BattleMapData::Parse<BattleMapData>(text, "written");
    fuzz::Require(again != nullptr, "what is written reads back");
    fuzz::Require(again->ToBytes() == text, "a written record reads back as the same record");
    return 0;
}

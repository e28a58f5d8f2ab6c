#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/battle/MapFileReader.h"

// The map file of one map id: its score and time targets and the play area in the scene
// template's own coordinates. Games add members by deriving (and reading and writing them).
class BattleMapData {
public:
    virtual ~BattleMapData() = default;

    int32_t mapId = 0;
    int32_t targetScore = 0;
    int32_t limitTime = 0;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    // Written as 0 by the level tools and read by nothing.
    float noBugAreaMinX = 0, noBugAreaMaxX = 0, noBugAreaMinZ = 0, noBugAreaMaxZ = 0;

    // A T read from a file's bytes; null after one error naming `source` and the problem.
    template <class T> static std::unique_ptr<T> Parse(std::string_view bytes, const std::string& source);

    // The file's text: members in a fixed order, floats in their shortest exact form.
    std::string ToBytes() const;

    virtual void ReadMembers(MapFileReader& reader);
    virtual void WriteMembers(nlohmann::ordered_json& out) const;

protected:
    // The shortest decimal that reads back as the same float.
    static double ShortestFloat(float value);

private:
    static void ReportFailure(const MapFileReader& reader);
};

template <class T> std::unique_ptr<T> BattleMapData::Parse(std::string_view bytes, const std::string& source) {
    MapFileReader reader(bytes, source);
    auto data = std::make_unique<T>();
    if (reader.ok()) data->ReadMembers(reader);
    if (reader.ok()) return data;
    ReportFailure(reader);
    return nullptr;
}

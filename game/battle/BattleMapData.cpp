/*
 * Moves a map's values between BattleMapData members and JSON text. Parse runs ReadMembers over a
 * reader and hands the object out only if the reader is still ok afterwards; otherwise
 * ReportFailure logs the reader's message. ToBytes goes the other way through WriteMembers.
 */
#include "game/battle/BattleMapData.h"

#include <cstdlib>

#include "game/util/GameDebug.h"
#include "game/util/TextForm.h"

// No call is checked here, since Parse asks reader.ok() once after all of them have run.
void BattleMapData::ReadMembers(MapFileReader& reader) {
    reader.Id("mapId", mapId);
    reader.Int("targetScore", targetScore);
    reader.Int("limitTime", limitTime);
    reader.Number("minX", minX);
    reader.Number("maxX", maxX);
    reader.Number("minZ", minZ);
    reader.Number("maxZ", maxZ);
    reader.Number("noBugAreaMinX", noBugAreaMinX);
    reader.Number("noBugAreaMaxX", noBugAreaMaxX);
    reader.Number("noBugAreaMinZ", noBugAreaMinZ);
    reader.Number("noBugAreaMaxZ", noBugAreaMaxZ);
}

// An ordered_json keeps insertion order, so moving a line here changes the written file.
void BattleMapData::WriteMembers(nlohmann::ordered_json& out) const {
    out["mapId"] = mapId;
    out["targetScore"] = targetScore;
    out["limitTime"] = limitTime;
    out["minX"] = ShortestFloat(minX);
    out["maxX"] = ShortestFloat(maxX);
    out["minZ"] = ShortestFloat(minZ);
    out["maxZ"] = ShortestFloat(maxZ);
    out["noBugAreaMinX"] = ShortestFloat(noBugAreaMinX);
    out["noBugAreaMaxX"] = ShortestFloat(noBugAreaMaxX);
    out["noBugAreaMinZ"] = ShortestFloat(noBugAreaMinZ);
    out["noBugAreaMaxZ"] = ShortestFloat(noBugAreaMaxZ);
}

// WriteMembers is virtual, so members added by a derived type are written too.
std::string BattleMapData::ToBytes() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    WriteMembers(out);
    return out.dump(1) + "\n";
}

// The double nearest the float's shortest text prints as that text, so 0.1f is written
// "0.1" rather than "0.10000000149011612".
double BattleMapData::ShortestFloat(float value) { return std::strtod(TextForm::Real(value, true).c_str(), nullptr); }

void BattleMapData::ReportFailure(const MapFileReader& reader) { GameDebug::LogError(reader.Failure()); }

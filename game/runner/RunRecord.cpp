/*
 * Turns the record of one run into a JSON object, including for a run that has not ended.
 */
#include "game/runner/RunRecord.h"

void RunRecord::WriteJson(nlohmann::json& out) const {
    out["end"] = end.empty() ? "none" : end;
    out["win"] = win;
    out["multi"] = multi;
    out["step"] = stepReached;
    out["coins"] = coins;
    out["endFrame"] = endFrame;
    out["kills"] = kills;
    out["blocks"] = blocks;
    out["items"] = {{"good", itemsGood}, {"bad", itemsBad}};
    out["doors"] = doors;
    out["fever"] = feverFills;
    // Typed as an array from the start, so a run without tests writes [] and not null; the sounds
    // object below likewise gives {}.
    nlohmann::json list = nlohmann::json::array();
    for (const Test& t : tests) list.push_back({{"station", t.station}, {"passed", t.passed}});
    out["tests"] = list;
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [name, n] : sounds) counts[name] = n;
    out["sounds"] = counts;
    out["soundFarthest"] = soundFarthest;
}

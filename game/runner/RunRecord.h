#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What happened in one run, kept by the level controller for the run report, the result
// screen and the autoplay checks. Objects add to it as the player meets them; the controller
// fills the end once.
struct RunRecord {
    struct Test {
        std::string station;
        bool passed = false;
    };

    // "step", "boss", "hammer", "death" or "path"; empty while the run goes on.
    std::string end;
    bool win = false;
    int multi = 0;
    // The finish step reached (its multiplier), 0 when none was passed.
    int stepReached = 0;
    int coins = 0;
    int endFrame = -1;
    int kills = 0;
    int blocks = 0;
    int itemsGood = 0;
    int itemsBad = 0;
    int doors = 0;
    int feverFills = 0;
    std::vector<Test> tests;
    std::map<std::string, int> sounds;
    // Farthest a battle sound played from the player, in metres.
    float soundFarthest = 0.f;

    bool ended() const { return !end.empty(); }
    void WriteJson(nlohmann::json& out) const;
};

#pragma once
#include <vector>

#include "game/runner/BotTrackObject.h"

class PlayerEntity;

// The bot's route: the lane is cut into narrow strips and the track ahead into half-metre
// slices; the best sum of what the player meets is found backwards over the slices, moving
// at most as far sideways per slice as the player can steer, and a jump pad carrying it over
// the slices it flies. The result is where the player should be a moment from now.
class BotPlanner {
public:
    static constexpr float laneStep = 0.1f;
    static constexpr float sliceStep = 0.5f;
    static constexpr float horizon = 30.f;
    // Sideways speed the route assumes, well inside what steering gives.
    static constexpr float lateralSpeed = 3.5f;
    // Seconds a pad at full power keeps the player above a pit (a metre up), as measured; a
    // sick player's weak jump is shorter.
    static constexpr float jumpSeconds = 0.6f;
    static constexpr float weakJumpSeconds = 0.25f;
    // How far ahead the returned place lies.
    static constexpr float leadSeconds = 0.3f;

    struct Where {
        float s = 0;     // the player's track distance
        float x = 0;     // its offset in the lane
        float range = 2; // half-width of the lane
        float speed = 6; // along the track, metres a second
        float radius = 0.35f;
    };

    // A bad player: goes for what lowers health (bad items, the worse door) and shuns what
    // raises it, yet keeps off what kills; so a level can be shown not to reward bad play.
    bool bad = false;

    // The offset to steer for.
    float Plan(const std::vector<BotTrackObject>& objects, const PlayerEntity& player, const Where& where);
    // Every strip's offset along the last route, one per slice (tests and the debug view).
    const std::vector<float>& route() const { return m_Route; }

private:
    void Reset(const Where& where);
    // Stands in the lane (a wall, a crate, an enemy), so it is met from the side too.
    static bool Blocks(const BotTrackObject& o);
    float Worth(const BotTrackObject& o, const PlayerEntity& player, float seconds) const;
    void Mark(const BotTrackObject& o, const PlayerEntity& player, const Where& where);
    void Solve(int jumpSlices);
    void Trace(int startLane, int jumpSlices);
    float LaneX(int k) const { return -m_Range + k * m_LaneWidth; }
    int Index(int n, int k) const { return n * m_Lanes + k; }

    int m_Lanes = 0, m_Slices = 0, m_Reach = 1;
    float m_Range = 2, m_LaneWidth = laneStep;
    std::vector<float> m_Reward, m_Value;
    std::vector<char> m_Pad;
    // Slices where something is met.
    std::vector<char> m_Busy;
    std::vector<int> m_Next;
    std::vector<float> m_Route;
};

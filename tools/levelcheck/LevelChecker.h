#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tools/levelcheck/LevelFinding.h"
#include "tools/levelcheck/LevelSource.h"
#include "tools/levelcheck/TrackFrame.h"

class GameBattleMapData;
class MBattle3DScene;
class PlayerEntity;
class TemplatePointers;
namespace vr {
class Component;
class SceneObject;
class Template;
} // namespace vr

// Checks one level's map file and scene template with the game's own readers and reports
// what would break it in play: missing or unknown pieces, objects the runner cannot meet,
// a track it cannot follow, a finish it cannot reach, values out of range.
class LevelChecker {
public:
    // Lane and track limits the runner's rules set.
    static constexpr float placeTolerance = 0.5f;    // m past either end of the track
    static constexpr float maxHeight = 8.f;          // m above the track a jump still reaches
    static constexpr float overlapMargin = 0.05f;    // m two solid objects may share
    static constexpr float maxSlopeDegrees = 35.f;   // steeper pieces are steps, not slopes
    static constexpr float maxCornerDegrees = 30.f;  // a turn the mover makes at once
    static constexpr float laneMargin = 0.5f;        // the turn radius must exceed the lane by this
    static constexpr float jumpReach = 15.f;         // m before a wall a jump pad carries over it

    struct Report {
        LevelSource level;
        std::vector<LevelFinding> findings;
    };

    explicit LevelChecker(LevelSource level);
    ~LevelChecker();

    std::vector<LevelFinding> Run();
    // Every level below `path` (see LevelSource::Find). Nested templates are read from the
    // assets tree `path` lies in, else from the game's own.
    static std::vector<Report> CheckPath(const std::filesystem::path& path);

private:
    // A mark is a finish step the hammer's launched widget meets, not the player.
    enum class Kind { Pickup, Door, Wall, Trip, Launcher, Enemy, Boss, Block, Step, Mark, Hammer };
    struct Met {
        const vr::SceneObject* object = nullptr;
        Kind kind = Kind::Pickup;
        TrackFrame::Place centre;
        float left = 0, right = 0, back = 0, front = 0, bottom = 0, top = 0; // track frame extents
        float gain = 0; // best health change on meeting it
    };

    void CheckMapFile();
    bool LoadTemplate();
    void CheckRoot();
    void CheckTrack();
    void CheckValues();
    void CollectMet();
    void CheckPlaces();
    void CheckOverlaps();
    void CheckFinish();
    void CheckBudget();
    void CheckSteps(const std::vector<const Met*>& steps);
    bool IsHammerMark(const vr::SceneObject& step) const;

    void Add(const std::string& file, const std::string& pointer, std::string message);
    void AddAt(const vr::SceneObject& object, std::string message);
    void AddAt(const vr::Component& component, const char* field, std::string message);
    void Range(const vr::Component& component, const char* field, float value, float min, float max);
    std::string TemplateName() const;
    std::string MapName() const;
    std::string Quoted(const vr::SceneObject& object) const;
    bool Reachable(const Met& met) const;
    Met Measure(const vr::SceneObject& object, Kind kind) const;
    float BestHealthBefore(float along) const;

    LevelSource m_Level;
    std::vector<LevelFinding> m_Findings;
    std::unique_ptr<GameBattleMapData> m_Map;
    nlohmann::json m_Json;
    std::shared_ptr<vr::Template> m_Template;
    std::unique_ptr<TemplatePointers> m_Pointers;
    const MBattle3DScene* m_Scene = nullptr;
    const vr::SceneObject* m_Logic = nullptr;
    const PlayerEntity* m_Player = nullptr;
    std::optional<TrackFrame> m_Track;
    float m_PlayerRadius = 0.35f;
    std::vector<Met> m_Met;
};

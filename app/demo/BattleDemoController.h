#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/battle/BattleController.h"

class BattleDemoEnemy;
class BattleDemoPlayer;
class BattleDemoRole;

// The demo's battle: one player against waves of pooled enemies; decided when the last wave
// is beaten or the player falls. It counts what happened for the run's report.
class BattleDemoController : public BattleController {
    VR_COMPONENT(BattleDemoController, BattleController)
public:
    static constexpr int playerRoleId = 90;
    static constexpr int enemyRoleId = 91;
    static constexpr int waves = 3;
    static constexpr int enemiesPerWave = 3;
    // Seconds a beaten enemy lies in its ragdoll before it goes back to the pool: longer
    // than its last hit is shown, as a hidden role steps no buffs.
    static constexpr float lieTime = 1.25f;

    // Makes the player; the waves follow once the battle has started.
    void StartDemo();
    bool battleFinished() const override { return m_Decided; }
    std::optional<BattleResult> GetBattleResult() override;
    void BattleFinish() override;

    void CountEnter(int stateId) { ++m_Enters[stateId]; }
    void CountHit(bool byPlayer) { ++(byPlayer ? m_HitsByPlayer : m_HitsByEnemy); }
    void OnRoleDied(BattleDemoRole& role);
    // The run's figures under "battle"; the driver adds what it saw of the map.
    nlohmann::json Report() const;

protected:
    void update() override;

private:
    void SpawnWave();
    void RecycleFallen();
    void CheckArea();
    std::vector<BattleDemoEnemy*> LiveEnemies() const;

    vr::Handle<BattleDemoPlayer> m_Player;
    std::vector<vr::Handle<BattleDemoEnemy>> m_Enemies;
    std::map<uint64_t, float> m_FallenAt; // enemy id -> battle time of death
    int m_Wave = 0;
    bool m_Decided = false;
    long long m_DecidedFrame = -1;
    long long m_FinishFrame = -1;
    int m_FinishCalls = 0;
    int m_Created = 0;
    int m_Reused = 0;
    int m_Kills = 0;
    int m_HitsByPlayer = 0;
    int m_HitsByEnemy = 0;
    int m_OutsideArea = 0;
    std::map<int, int> m_Enters;
    std::optional<BattleResult> m_Result;
};

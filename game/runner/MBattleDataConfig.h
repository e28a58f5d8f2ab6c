#pragma once
#include <string>
#include <vector>

#include "game/battle/BattleDataConfig.h"
#include "game/runner/LevelArche.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

// The runner's level configuration: fever gains, fever time, the health thresholds of the
// four statuses (fractions of the player's health scale) and one record per level.
class MBattleDataConfig : public BattleDataConfig {
    VR_COMPONENT(MBattleDataConfig, BattleDataConfig)
public:
    static void Describe(vr::TypeBuilder<MBattleDataConfig>& t);

    // The record of level number `level` (counted from 1, by position); null when none.
    const LevelArche* GetLevel(int level) const;
    // The element at id - 1, else null with an error.
    template <class T> static const T* FindWithID(const std::vector<T>& arr, int id) {
        if (id >= 1 && static_cast<size_t>(id) <= arr.size()) return &arr[static_cast<size_t>(id) - 1];
        GameDebug::LogError(StringFormat::Format("id:{0}   arr length:{1}", id, arr.size()));
        return nullptr;
    }

    float killEnemyAddFeverBase = 0.1f;
    float hitBlockAddFeverBase = 0.1f;
    float getItemAddFeverBase = 0.25f;
    float attackCutFatBase = 0.1f;
    std::vector<LevelArche> levels;
    float feverTime = 10;
    float status2Value = 0.4f;
    float status3Value = 0.7f;
    float status4Value = 1.0f;

protected:
    // Thresholds outside 0..1 or out of order would leave statuses unreachable: they are
    // logged and put back to the defaults.
    void awake() override;
};

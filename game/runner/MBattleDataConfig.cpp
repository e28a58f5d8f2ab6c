/*
 * Names the runner's tuning values as fields, looks up a level's record by its number and checks
 * the status thresholds once, when the component awakes.
 */
#include "game/runner/MBattleDataConfig.h"

#include "engine/core/SceneObject.h"

VR_REGISTER_COMPONENT(MBattleDataConfig);

void MBattleDataConfig::Describe(vr::TypeBuilder<MBattleDataConfig>& t) {
    t.field("killEnemyAddFeverBase", &MBattleDataConfig::killEnemyAddFeverBase)
        .field("hitBlockAddFeverBase", &MBattleDataConfig::hitBlockAddFeverBase)
        .field("getItemAddFeverBase", &MBattleDataConfig::getItemAddFeverBase)
        .field("attackCutFatBase", &MBattleDataConfig::attackCutFatBase)
        .field("levels", &MBattleDataConfig::levels)
        .field("feverTime", &MBattleDataConfig::feverTime)
        .field("status2Value", &MBattleDataConfig::status2Value)
        .field("status3Value", &MBattleDataConfig::status3Value)
        .field("status4Value", &MBattleDataConfig::status4Value);
}

// A configuration without levels gives null silently. Otherwise FindWithID decides: with three
// records, 3 gives levels[2], while 0 or 4 logs an error and gives null.
const LevelArche* MBattleDataConfig::GetLevel(int level) const {
    if (levels.empty()) return nullptr;
    return FindWithID(levels, level);
}

void MBattleDataConfig::awake() {
    // Equal neighbours pass. 0.5, 0.3, 1 fails at the second comparison, and all three values are
    // then replaced, not just the one out of place.
    const bool ordered =
        0 <= status2Value && status2Value <= status3Value && status3Value <= status4Value && status4Value <= 1;
    if (!ordered) {
        GameDebug::LogError(StringFormat::Format("Level configuration on \"{0}\": status thresholds {1}, {2}, {3} must "
                                                 "rise within 0..1; the defaults 0.4, 0.7, 1 are used",
                                                 gameObject()->name(), status2Value, status3Value, status4Value));
        status2Value = 0.4f;
        status3Value = 0.7f;
        status4Value = 1.0f;
    }
}

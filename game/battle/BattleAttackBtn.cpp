/*
 * Tells a tap from a hold by the time between press and release. The press stores its moment; the
 * release compares it and schedules InvokeOnClick() by name, the name registered in Describe().
 */
#include "game/battle/BattleAttackBtn.h"

#include "engine/core/Time.h"
#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(BattleAttackBtn);

void BattleAttackBtn::Describe(vr::TypeBuilder<BattleAttackBtn>& t) {
    t.field("stayJudgeTime", &BattleAttackBtn::stayJudgeTime).method("InvokeOnClick", &BattleAttackBtn::InvokeOnClick);
}

void BattleAttackBtn::onPointerDown(vr::PointerEventData&) { PointerDownHandler(); }
void BattleAttackBtn::onPointerUp(vr::PointerEventData&) { PointerUpHandler(); }

void BattleAttackBtn::PointerDownHandler() { m_ButtonDownTime = float(vr::Time::realtimeSinceStartup()); }

void BattleAttackBtn::PointerUpHandler() {
    // With the default 0.15, a release after 0.1 seconds is a tap and one after 0.2 is ignored.
    if (float(vr::Time::realtimeSinceStartup()) - m_ButtonDownTime >= stayJudgeTime) return;
    if (!onClick) {
        GameDebug::LogError("onClick == null");
        return;
    }
    GameDebug::LogShowy("On Pointer up  attack launch");
    invoke("InvokeOnClick", clickDelay);
}

void BattleAttackBtn::InvokeOnClick() {
    // Tested again because onClick may have been cleared during the delay.
    if (onClick) onClick();
}

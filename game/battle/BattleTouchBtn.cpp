/*
 * Turns pointer events into callbacks: Press starts a touch, fixedUpdate reports and sums it step
 * by step, and Release ends it with one value.
 */
#include "game/battle/BattleTouchBtn.h"

#include "engine/core/Time.h"

VR_REGISTER_COMPONENT(BattleTouchBtn);

void BattleTouchBtn::Describe(vr::TypeBuilder<BattleTouchBtn>& t) { t.field("TouchUPPos", &BattleTouchBtn::TouchUPPos); }

void BattleTouchBtn::start() { vr::Time::setFixedDeltaTime(physicsStep); }

void BattleTouchBtn::Press(vr::Vector2 position) {
    m_Pressed = true;
    m_PressPos = m_Current = position;
    m_Sum = vr::Vector2(0.f);
    m_Steps = 0;
}

void BattleTouchBtn::fixedUpdate() {
    if (!m_Pressed) return;
    if (onTouch) onTouch(m_Current);
    // Pressed at x 10 with steps at 12 and 16, the sum is 2 + 6 = 8, and Release reports a mean of
    // 4.
    m_Sum += m_Current - m_PressPos;
    ++m_Steps;
}

void BattleTouchBtn::Release(vr::Vector2 position) {
    if (!m_Pressed) return;
    m_Pressed = false;
    // A release before any step has no offset to average: zero.
    const vr::Vector2 report = TouchUPPos ? position : (m_Steps > 0 ? m_Sum / float(m_Steps) : vr::Vector2(0.f));
    m_Sum = vr::Vector2(0.f);
    m_Steps = 0;
    if (onTouchUp) onTouchUp(report);
}

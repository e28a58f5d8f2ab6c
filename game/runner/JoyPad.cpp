/*
 * Turns finger offsets into onMove, onStop and onStay calls and moves the pad's view and knob to
 * match. SetBallOffset serves each movement report, and OnPointerUp closes the move. Missing views
 * and unset callbacks are skipped, so the pad also works without graphics or listeners.
 */
#include "game/runner/JoyPad.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/runner/JoyPadEvent.h"

VR_REGISTER_COMPONENT(JoyPad);

void JoyPad::Describe(vr::TypeBuilder<JoyPad>& t) {
    t.field("joinPadView", &JoyPad::joinPadView)
        .field("ball", &JoyPad::ball)
        .field("initPos", &JoyPad::initPos)
        .field("relativeMode", &JoyPad::relativeMode)
        .field("stayStopMode", &JoyPad::stayStopMode);
}

void JoyPad::SetPosition(vr::Vector2 p) {
    if (vr::Transform* view = joinPadView.get()) view->setLocalPosition({p.x, p.y, 0});
}

void JoyPad::ResetPosition() {
    if (vr::Transform* view = joinPadView.get()) view->setLocalPosition(initPos);
    if (vr::Transform* knob = ball.get()) knob->setLocalPosition(vr::Vector3(0.f));
}

void JoyPad::OnPointerUp(vr::Vector2 offset) {
    // Listeners hear the stop before the view goes home and hides.
    if (onStop) onStop(offset / 100.f);
    ResetPosition();
    HideView();
}

void JoyPad::SetBallOffset(vr::Vector2 offset) {
    if (vr::Transform* knob = ball.get()) knob->setLocalPosition({offset.x, offset.y, 0});
    // Counts the report even when nobody listens to onMove.
    ++m_Reports;
    // An absolute offset of (50, 0) arrives as (0.5, 0); a relative one stays in canvas units.
    if (onMove) onMove(relativeMode ? offset : offset / 100.f);
}

void JoyPad::OnPointerDown() { m_ButtonDownTime = static_cast<float>(vr::Time::realtimeSinceStartup()); }

void JoyPad::OnPointerStay(vr::Vector2 offset) {
    // A touch held for less than 0.15 s since OnPointerDown is too short to count as a stay.
    if (vr::Time::realtimeSinceStartup() - m_ButtonDownTime < stayJudgeTime) return;
    if (onStay) onStay(offset / 100.f);
    ShowView();
}

void JoyPad::ShowView() {
    if (vr::Transform* view = joinPadView.get(); view && !view->gameObject()->activeSelf())
        view->gameObject()->setActive(true);
}

void JoyPad::HideView() {
    if (vr::Transform* view = joinPadView.get()) view->gameObject()->setActive(false);
}

void JoyPad::SetAvoidCheckRange(float minX, float maxX, float minY, float maxY) {
    if (JoyPadEvent* e = padEvent()) e->SetAvoidCheckRange(minX, maxX, minY, maxY);
}

bool JoyPad::fingerDown() const {
    const JoyPadEvent* e = padEvent();
    return e && e->hasPointerDown();
}

JoyPadEvent* JoyPad::padEvent() const { return gameObject()->getComponentInChildren<JoyPadEvent>(true); }

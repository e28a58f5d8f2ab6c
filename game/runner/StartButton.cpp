/*
 * Remembers where a finger went down and where it is now, and calls m_OnTouch from update once the
 * two are far enough apart.
 */
#include "game/runner/StartButton.h"

#include "game/util/GameDebug.h"

VR_REGISTER_COMPONENT(StartButton);

void StartButton::onPointerDown(vr::PointerEventData& e) {
    m_PointerDownFinger = e.pointerId;
    m_PointerDownPos = {e.position.x, e.position.y, 0};
    m_CurPos = e.position;
}

void StartButton::onDrag(vr::PointerEventData& e) {
    // Other fingers are ignored, so a second touch cannot fake a long drag.
    if (e.pointerId == m_PointerDownFinger) m_CurPos = e.position;
}

void StartButton::onPointerUp(vr::PointerEventData& /*e*/) {}

void StartButton::update() {
    if (m_PointerDownFinger == NotPointerDownFingerId) return;
    const vr::Vector2 d = m_CurPos - vr::Vector2(m_PointerDownPos);
    // Compares squares to avoid a root; exactly 10 is not enough, so a drag of (6, 8) gives 100
    // and still waits.
    if (glm::dot(d, d) <= startDistance * startDistance) return;
    // Cleared before the callback, so one press starts only once.
    m_PointerDownFinger = NotPointerDownFingerId;
    if (m_OnTouch) m_OnTouch();
    GameDebug::Log("TouchStart");
}

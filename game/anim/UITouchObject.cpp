/*
 * Follows one pointer from press to release and passes its positions to callbacks. The stored
 * pointer id decides which events count, and update repeats the press position while the pointer
 * stays held.
 */
#include "game/anim/UITouchObject.h"

#include "engine/ui/EventSystem.h"

VR_REGISTER_COMPONENT(UITouchObject);

void UITouchObject::AddListener(PositionCallback onPointerDownBegin, PositionCallback onPointerDown,
                                PositionCallback onDrag, PositionCallback onPointerUp) {
    m_OnPointerDownBegin = std::move(onPointerDownBegin);
    m_OnPointerDown = std::move(onPointerDown);
    m_OnDrag = std::move(onDrag);
    m_OnPointerUp = std::move(onPointerUp);
}

void UITouchObject::onPointerDown(vr::PointerEventData& e) {
    // A second finger is ignored until the first is released.
    if (m_PointerId != NoPointerId) return;
    m_PointerId = e.pointerId;
    m_PointerDownPosition = e.position;
    if (m_OnPointerDownBegin) m_OnPointerDownBegin(e.position);
}

void UITouchObject::onDrag(vr::PointerEventData& e) {
    if (e.pointerId == m_PointerId && m_OnDrag) m_OnDrag(e.position);
}

void UITouchObject::onPointerUp(vr::PointerEventData& e) {
    if (e.pointerId != m_PointerId) return;
    // Cleared before the callback, so a callback reading pointerId() already sees no press.
    m_PointerId = NoPointerId;
    if (m_OnPointerUp) m_OnPointerUp(e.position);
}

void UITouchObject::onPointerClick(vr::PointerEventData& e) {
    if (m_OnPointerClick) m_OnPointerClick(e.position);
}

void UITouchObject::update() {
    const vr::EventSystem* events = vr::EventSystem::current();
    if (!events || !events->isPointerHeld()) {
        // Drops a press whose release never arrived here; m_OnPointerUp is not called for it.
        m_PointerId = NoPointerId;
        return;
    }
    if (m_PointerId != NoPointerId && m_OnPointerDown) m_OnPointerDown(m_PointerDownPosition);
}

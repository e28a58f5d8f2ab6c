/*
 * Follows one finger by its pointer id and passes its offsets to the pad. Touch-down stores the
 * start point, drags update the current one, and update or onDrag reports it, depending on the
 * pad's stayStopMode. Lift and loss of focus both end in Release, which sends the last offset.
 */
#include "game/runner/JoyPadEvent.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/runner/JoyPad.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(JoyPadEvent);

void JoyPadEvent::Describe(vr::TypeBuilder<JoyPadEvent>& t) { t.field("joyPad", &JoyPadEvent::joyPad); }

vr::Vector2 JoyPadEvent::ToCanvas(vr::Vector2 screen) const {
    const vr::Canvas* canvas = gameObject()->getComponentInParent<vr::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // With a scale of 2, 200 pixels become 100 canvas units; a scale of 0 or less leaves pixels as
    // they are.
    return scale > 0 ? screen / scale : screen;
}

void JoyPadEvent::onPointerDown(vr::PointerEventData& e) {
    GameDebug::Log(StringFormat::Format(" OnPointerDown  {0}", e.pointerId));
    // A second finger is ignored until the first one is released.
    if (hasPointerDown()) return;
    m_PointerId = e.pointerId;
    m_StartPos = m_CurPos = ToCanvas(e.position);
    m_HasGetRelativeOffset = false;
    if (JoyPad* pad = joyPad.get()) pad->SetPosition(m_StartPos);
}

void JoyPadEvent::onDrag(vr::PointerEventData& e) {
    if (e.pointerId != m_PointerId) return;
    m_CurPos = ToCanvas(e.position);
    JoyPad* pad = joyPad.get();
    if (pad && pad->stayStopMode) pad->SetBallOffset(GetOffset(m_CurPos));
}

void JoyPadEvent::onPointerUp(vr::PointerEventData& e) {
    if (e.pointerId != m_PointerId) return;
    Release(ToCanvas(e.position));
}

void JoyPadEvent::onApplicationFocus(bool focused) {
    if (!focused && hasPointerDown()) Release(m_CurPos);
}

void JoyPadEvent::Release(vr::Vector2 canvasPos) {
    // The id is cleared before the pad is told, so fingerDown is already false for the stop
    // listeners.
    m_PointerId = noPointerId;
    const vr::Vector2 offset = GetOffset(canvasPos);
    m_HasGetRelativeOffset = false;
    if (JoyPad* pad = joyPad.get()) pad->OnPointerUp(offset);
}

void JoyPadEvent::update() {
    JoyPad* pad = joyPad.get();
    // Drags that arrive between two updates merge into one offset here.
    if (pad && !pad->stayStopMode && hasPointerDown()) pad->SetBallOffset(GetOffset(m_CurPos));
}

vr::Vector2 JoyPadEvent::GetOffset(vr::Vector2 p) {
    const JoyPad* pad = joyPad.get();
    if (!pad || pad->relativeMode) {
        // The first report after touch-down only sets the base point and yields zero, so no old
        // position causes a jump.
        if (!m_HasGetRelativeOffset) {
            m_HasGetRelativeOffset = true;
            m_OldPos = p;
            return vr::Vector2(0.f);
        }
        const vr::Vector2 d = p - m_OldPos;
        m_OldPos = p;
        return d;
    }
    const vr::Vector2 d = p - m_StartPos;
    const float sq = glm::dot(d, d);
    // A distance of (300, 400) is 500 long and is cut to (60, 80); (10, 10) falls under limitMin
    // and gives zero.
    if (sq > float(limitMax * limitMax)) return glm::normalize(d) * float(limitMax);
    if (sq < float(limitMin * limitMin)) return vr::Vector2(0.f);
    return d;
}

bool JoyPadEvent::CheckInAvoidRange(vr::Vector2 p) const {
    // The bounds are exclusive, so the initial all-zero range contains no point.
    return p.x > m_AvoidCheckRangeMinX && p.x < m_AvoidCheckRangeMaxX && p.y > m_AvoidCheckRangeMinY &&
           p.y < m_AvoidCheckRangeMaxY;
}

void JoyPadEvent::SetAvoidCheckRange(float minX, float maxX, float minY, float maxY) {
    m_AvoidCheckRangeMinX = minX;
    m_AvoidCheckRangeMaxX = maxX;
    m_AvoidCheckRangeMinY = minY;
    m_AvoidCheckRangeMaxY = maxY;
}

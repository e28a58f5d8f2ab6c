/*
 * Turns presses, drags and lifts into pointer events for the UI, tracking whether the finger is
 * down, where it is and what it pressed.
 */
#include "game/runner/BotFinger.h"

#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

vr::SceneObject* BotFinger::pressed() const { return m_Pressed.get(); }

vr::Vector2 BotFinger::ScreenSize() {
    const vr::UiSystem* ui = vr::UiSystem::tryCurrent();
    // With no UI system, a portrait size stands in so that callers still get a usable area.
    return ui ? ui->screenSize() : vr::Vector2(540, 960);
}

vr::SceneObject* BotFinger::PressTargetAt(vr::Vector2 screen) {
    const vr::RaycastResult hit = vr::EventSystem::raycast(screen);
    return vr::EventSystem::handlerFor<vr::PointerDownHandler>(hit.gameObject.get());
}

void BotFinger::Send(vr::PointerPhase phase, vr::Vector2 at) {
    vr::PointerEvent e;
    e.id = pointerId;
    e.phase = phase;
    e.position = at;
    e.touch = true;
    // Made during a frame, so it waits in the event system's queue for the next frame's input.
    if (vr::EventSystem* events = vr::EventSystem::current()) events->injectPointer(e);
}

void BotFinger::Press(vr::Vector2 screen) {
    // Lifting first gives the earlier press its Up event before a new Down with the same id.
    if (m_Down) Lift();
    m_Down = true;
    m_Pos = screen;
    // Looked up here because the event is only queued, so pressed() can answer within the same
    // frame.
    m_Pressed = PressTargetAt(screen);
    Send(vr::PointerPhase::Down, m_Pos);
}

void BotFinger::MoveBy(vr::Vector2 screenDelta) {
    if (!m_Down || screenDelta == vr::Vector2(0.f)) return;
    m_Pos += screenDelta;
    Send(vr::PointerPhase::Move, m_Pos);
}

void BotFinger::Lift() {
    if (!m_Down) return;
    m_Down = false;
    m_Pressed.reset();
    // The Up goes out at the last dragged position, not where the press began.
    Send(vr::PointerPhase::Up, m_Pos);
}

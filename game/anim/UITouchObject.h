#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

// Tracks one pointer pressed on its UI element: down, drag, up and click positions, plus a
// per-frame "still held" report with where it went down.
class UITouchObject : public vr::Component,
                      public vr::PointerDownHandler,
                      public vr::PointerUpHandler,
                      public vr::DragHandler,
                      public vr::PointerClickHandler {
    VR_COMPONENT(UITouchObject, vr::Component)
public:
    using PositionCallback = std::function<void(vr::Vector2)>;
    static constexpr int NoPointerId = -100;

    UITouchObject() = default;
    UITouchObject(const UITouchObject& other) : Component(other) {}

    PositionCallback m_OnPointerDownBegin, m_OnPointerDown, m_OnDrag, m_OnPointerUp, m_OnPointerClick;

    void AddListener(PositionCallback onPointerDownBegin, PositionCallback onPointerDown, PositionCallback onDrag,
                     PositionCallback onPointerUp);
    int pointerId() const { return m_PointerId; }

    void onPointerDown(vr::PointerEventData& e) override;
    void onPointerUp(vr::PointerEventData& e) override;
    void onDrag(vr::PointerEventData& e) override;
    void onPointerClick(vr::PointerEventData& e) override;

protected:
    void update() override;
    // A press lifted while disabled never reaches onPointerUp.
    void onDisable() override { m_PointerId = NoPointerId; }

private:
    vr::Vector2 m_PointerDownPosition{0.f};
    int m_PointerId = NoPointerId;
};

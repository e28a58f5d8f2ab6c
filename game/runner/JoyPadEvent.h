#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"

class JoyPad;

// The pad's catch area: tracks one finger from touch-down to lift and reports its offset
// to the pad, every frame or on drags.
class JoyPadEvent : public vr::Component,
                    public vr::PointerDownHandler,
                    public vr::DragHandler,
                    public vr::PointerUpHandler {
    VR_COMPONENT(JoyPadEvent, vr::Component)
public:
    static constexpr int noPointerId = -100;
    static constexpr int limitMax = 100;
    static constexpr int limitMin = 20;
    static void Describe(vr::TypeBuilder<JoyPadEvent>& t);

    void onPointerDown(vr::PointerEventData& e) override;
    void onDrag(vr::PointerEventData& e) override;
    void onPointerUp(vr::PointerEventData& e) override;

    // The offset of canvas point p: its movement since the last report in relative mode,
    // else its distance from the touch-down point, zero near it and at most limitMax long.
    vr::Vector2 GetOffset(vr::Vector2 p);
    bool CheckInAvoidRange(vr::Vector2 p) const;
    void SetAvoidCheckRange(float minX, float maxX, float minY, float maxY);
    bool hasPointerDown() const { return m_PointerId != noPointerId; }

    vr::Handle<JoyPad> joyPad;

protected:
    void update() override;
    // A window that loses the focus has lost the finger too.
    void onApplicationFocus(bool focused) override;

private:
    // Screen pixels to canvas units.
    vr::Vector2 ToCanvas(vr::Vector2 screen) const;
    void Release(vr::Vector2 canvasPos);

    int m_PointerId = noPointerId;
    vr::Vector2 m_StartPos{0.f};
    vr::Vector2 m_CurPos{0.f};
    vr::Vector2 m_OldPos{0.f};
    float m_AvoidCheckRangeMinX = 0, m_AvoidCheckRangeMaxX = 0, m_AvoidCheckRangeMinY = 0, m_AvoidCheckRangeMaxY = 0;
    bool m_HasGetRelativeOffset = false;
};

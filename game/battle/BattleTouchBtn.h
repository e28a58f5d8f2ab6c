#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"

// A touch area: while pressed it reports the pointer every physics step; on release the
// release point, or the pointer's mean offset from the press point over those steps.
class BattleTouchBtn : public vr::Component,
                       public vr::PointerDownHandler,
                       public vr::DragHandler,
                       public vr::PointerUpHandler {
    VR_COMPONENT(BattleTouchBtn, vr::Component)
public:
    static constexpr float physicsStep = 1.f / 60.f;

    BattleTouchBtn() = default;
    BattleTouchBtn(const BattleTouchBtn& other) : vr::Component(other), TouchUPPos(other.TouchUPPos) {}
    static void Describe(vr::TypeBuilder<BattleTouchBtn>& t);

    // Report the release point (true) or the mean offset (false).
    bool TouchUPPos = true;
    std::function<void(vr::Vector2)> onTouch;
    std::function<void(vr::Vector2)> onTouchUp;

    void onPointerDown(vr::PointerEventData& e) override { Press(e.position); }
    void onDrag(vr::PointerEventData& e) override { MoveTo(e.position); }
    void onPointerUp(vr::PointerEventData& e) override { Release(e.position); }
    void Press(vr::Vector2 position);
    void MoveTo(vr::Vector2 position) { m_Current = position; }
    void Release(vr::Vector2 position);

protected:
    void start() override;
    void fixedUpdate() override;

private:
    bool m_Pressed = false;
    vr::Vector2 m_PressPos{0.f};
    vr::Vector2 m_Current{0.f};
    vr::Vector2 m_Sum{0.f};
    int m_Steps = 0;
};

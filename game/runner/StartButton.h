#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"

// Starts the level when a finger drags on it by more than a few pixels; a tap does not.
class StartButton : public vr::Component,
                    public vr::PointerDownHandler,
                    public vr::DragHandler,
                    public vr::PointerUpHandler {
    VR_COMPONENT(StartButton, vr::Component)
public:
    static constexpr int NotPointerDownFingerId = -100;
    static constexpr float startDistance = 10;

    void onPointerDown(vr::PointerEventData& e) override;
    void onDrag(vr::PointerEventData& e) override;
    void onPointerUp(vr::PointerEventData& e) override;

    // What starting means; the HUD sets it.
    std::function<void()> m_OnTouch;

protected:
    void update() override;

private:
    int m_PointerDownFinger = NotPointerDownFingerId;
    vr::Vector3 m_PointerDownPos{0.f};
    vr::Vector2 m_CurPos{0.f};
};

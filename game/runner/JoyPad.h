#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class JoyPadEvent;

// A one-finger pad: turns the finger's movement into offsets for whoever listens. Offsets
// are in canvas units of the 1080 x 1920 reference, so a window steers as a phone does.
class JoyPad : public vr::Component {
    VR_COMPONENT(JoyPad, vr::Component)
public:
    static constexpr float stayJudgeTime = 0.15f;
    static void Describe(vr::TypeBuilder<JoyPad>& t);

    void SetPosition(vr::Vector2 p);
    void ResetPosition();
    void OnPointerUp(vr::Vector2 offset);
    void SetBallOffset(vr::Vector2 offset);
    void OnPointerDown();
    void OnPointerStay(vr::Vector2 offset);
    void ShowView();
    void HideView();
    void SetAvoidCheckRange(float minX, float maxX, float minY, float maxY);
    // A finger is on the pad.
    bool fingerDown() const;
    // Reports made since the level was built.
    int reports() const { return m_Reports; }

    vr::Handle<vr::Transform> joinPadView;
    vr::Handle<vr::Transform> ball;
    vr::Vector3 initPos{-768, -342, 0};
    std::function<void(vr::Vector2)> onStop, onMove, onStay;
    std::function<void()> onClick;
    // The finger's movement since the last report, not its distance from where it went down:
    // an absolute pad would cap the side speed at a crawl.
    bool relativeMode = true;
    // Reports only on drags; off, so a resting finger reports that it rests.
    bool stayStopMode = false;

private:
    JoyPadEvent* padEvent() const;

    float m_ButtonDownTime = 0;
    int m_Reports = 0;
};

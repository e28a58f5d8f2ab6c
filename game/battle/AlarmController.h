#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vr {
class RectTransform;
}

enum class AlarmDir { LeftUp = 0, RightUp = 1, LeftDown = 2, RightDown = 3 };

// A warning image in the screen corner a danger comes from.
class AlarmController : public vr::Component {
    VR_COMPONENT(AlarmController, vr::Component)
public:
    AlarmController() = default;
    AlarmController(const AlarmController& other) : vr::Component(other), alarmImg(other.alarmImg) {}
    static void Describe(vr::TypeBuilder<AlarmController>& t);

    // The image's rectangle; this object's when unset.
    vr::Handle<vr::RectTransform> alarmImg;

    // The corner of a scene direction: left for negative x, up for positive z.
    static AlarmDir DirOf(vr::Vector3 direction);
    void Show(vr::Vector3 direction);
    void Hide();

private:
    vr::RectTransform* Rect();
};

#pragma once
#include <string>

#include "game/anim/AnimBase.h"

namespace vr {
class MeshRenderer;
}

// Blends a colour: a named colour property of a renderer's own material instance, or anything
// with a colour getter and setter.
class ZRendererAnim : public AnimBase {
    VR_COMPONENT(ZRendererAnim, AnimBase)
public:
    using SetColor = std::function<void(vr::Color)>;
    using GetColor = std::function<vr::Color()>;

    AnimRoutine ColorAnim(vr::MeshRenderer* renderer, const std::string& propertyID, vr::Color targetColor, float time,
                          Callback onEnd);
    AnimRoutine ColorAnim(SetColor setColorFunc, GetColor getColorFunc, vr::Color targetColor, float time,
                          Callback onEnd);
    using AnimBase::StopAnim;
    void StopAnim() { StopAllAnim(); }

    static vr::Color ColorLerpFunc(const vr::Color& a, const vr::Color& b, float value);
};

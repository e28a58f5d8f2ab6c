#pragma once
#include <functional>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ZRendererAnim;

// Swings a colour from fromColor to toColor and back, half a period each way, while enabled.
// Subclasses say where the colour is read and written.
class ColorPingPongAnim : public vr::Component {
    VR_ABSTRACT_COMPONENT(ColorPingPongAnim, vr::Component)
public:
    using SetColor = std::function<void(vr::Color)>;
    using GetColor = std::function<vr::Color()>;

    ColorPingPongAnim() = default;
    ColorPingPongAnim(const ColorPingPongAnim& other);
    static void Describe(vr::TypeBuilder<ColorPingPongAnim>& t);

    float period = 1;
    vr::AnimationCurve m_ForwardCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve m_BackwardCurve = vr::AnimationCurve::easeInOut();
    vr::Color fromColor{1, 1, 1, 1};
    vr::Color toColor{1, 0, 0, 1};
    bool selfStart = true;

    void Play();
    void Stop();
    bool Playing() const { return !m_StopAnim; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    virtual SetColor SetColorFunc() = 0;
    virtual GetColor GetColorFunc() = 0;

    vr::Handle<ZRendererAnim> mZRendererAnim;

private:
    vr::Routine Swing(bool forward, unsigned generation);

    SetColor m_SetColorFunc;
    GetColor m_GetColorFunc;
    bool m_StopAnim = true;
    // Callbacks of an earlier Play that fire after a stop and a new Play are ignored.
    unsigned m_Generation = 0;
};

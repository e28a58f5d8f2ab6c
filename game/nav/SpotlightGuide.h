#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class Button;
class Graphic;
class Image;
class Material;
class SceneObject;
class Text;
} // namespace vr

// A tutorial spotlight: a dim over the screen with a hole that closes in on a target, a text,
// and a button over the target that ends the guide. The hole's shape is the subclass's.
class SpotlightGuide : public PanelCommon {
    VR_ABSTRACT_COMPONENT(SpotlightGuide, PanelCommon)
public:
    using Callback = std::function<void()>;
    static constexpr float maskAlpha = 0.47058824f;
    static constexpr float maskFadeInTime = 0.02f;
    static constexpr float maskFadeOutTime = 0.1f;

    SpotlightGuide() = default;
    SpotlightGuide(const SpotlightGuide& other);
    static void Describe(vr::TypeBuilder<SpotlightGuide>& t);

    vr::Handle<vr::SceneObject> content;
    vr::Handle<vr::Image> mask;
    vr::Handle<vr::Button> guideButton;
    vr::Handle<vr::Text> guideText;
    // What holds the text: placed just above the target.
    vr::Handle<vr::SceneObject> guideHint;

    bool Showing() const { return m_Showing; }
    void HideGuide();
    // The damped approach of Unity-style smoothing: critically damped, no overshoot.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

protected:
    // Shows the dim over `target` and ends it after `time` seconds when that is above 0.
    void Show(vr::Graphic* target, const std::string& text, Callback onClick, float time);
    // The target in the units of this guide's canvas: centre and half sizes.
    struct Area {
        vr::Vector2 centre;
        vr::Vector2 half;
    };
    virtual void BeginHole(const Area& target) = 0;
    // Half the canvas size, the farthest reach of a hole.
    vr::Vector2 CanvasHalfSize() const;
    vr::Material* MaskMaterial() const;

    void awake() override;

private:
    bool Measure(vr::Graphic* target, Area& out) const;
    // Puts `o` at `centre` of this guide's canvas (and sizes it when asked), keeping its parent.
    void PlaceOnCanvas(vr::SceneObject* o, vr::Vector2 centre, const vr::Vector2* size);
    void OnGuideClick();

    Callback m_OnClick;
    bool m_Showing = false;
    vr::RoutineHandle m_AutoHide;
};

/*
 * Declares a group slider whose entries each hold a begin, a shown and a hidden position with
 * their times and end callbacks. Entries are set up through Init, Add or the per-axis helpers, and
 * Show and Hide then act on all of them at once. There is no per-element control, unlike a fader
 * addressed by index.
 */
#pragma once
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "game/anim/PanAnimParameter.h"

class ZUIAnimTools;

// Slides a group of UI elements in (Show) and out (Hide) with the UI tween tool.
class UIElementPan : public vr::Component {
    VR_COMPONENT(UIElementPan, vr::Component)
public:
    using Callback = std::function<void()>;
    static void Describe(vr::TypeBuilder<UIElementPan>& t);

    vr::Handle<ZUIAnimTools> _mZuiAnimTools; // added when created if not set
    // Used by Show; Hide takes the other curve. Each is handed to the tool when its slide starts,
    // so a change applies from the next call.
    vr::AnimationCurve m_FadeInCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve m_FadeOutCurve = vr::AnimationCurve::easeInOut();
    // When off, a finished Hide leaves the elements active at the position they reached.
    bool HideOnHideAnimEnd = true;
    // These two times serve only the list overloads that take no times of their own.
    float defaultShowAnimTime = 0.2f;
    float defaultHideAnimTime = 0.2f;
    std::vector<PanAnimParameter> m_PanAnimParameters;

    // Both Init forms replace the whole list, while Add and the axis helpers append to it. Neither
    // form stops moves already started.
    void Init(const PanAnimParameter& parameter) { m_PanAnimParameters = {parameter}; }
    void Init(const std::vector<PanAnimParameter>& list) { m_PanAnimParameters = list; }
    void Add(const PanAnimParameter& parameter) { m_PanAnimParameters.push_back(parameter); }
    void InitCurve(const vr::AnimationCurve& fadeInCurve, const vr::AnimationCurve& fadeOutCurve);

    // The three positions are x values; the element keeps its current y.
    void AddHorizontalAnim(vr::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                           float showAnimTime, float hideAnimTime, Callback onShowAnimEnd = {}, Callback onHideAniEnd = {});
    // Item i of each list describes the same element, and the shortest list sets how many are
    // added.
    void AddHorizontalAnim(const std::vector<vr::RectTransform*>& trans, const std::vector<float>& showBeginPos,
                           const std::vector<float>& showPos, const std::vector<float>& hidePos);
    void AddHorizontalAnim(const std::vector<vr::RectTransform*>& trans, const std::vector<float>& showBeginPos,
                           const std::vector<float>& showPos, const std::vector<float>& hidePos, float showAnimTime,
                           float hideAnimTime);
    // The same with y values and the current x.
    void AddVerticalAnim(vr::RectTransform* trans, float showBeginPos, float showPos, float hidePos, float showAnimTime,
                         float hideAnimTime, Callback onShowAnimEnd = {}, Callback onHideAniEnd = {});
    void AddVerticalAnim(const std::vector<vr::RectTransform*>& trans, const std::vector<float>& showBeginPos,
                         const std::vector<float>& showPos, const std::vector<float>& hidePos);
    void AddVerticalAnim(const std::vector<vr::RectTransform*>& trans, const std::vector<float>& showBeginPos,
                         const std::vector<float>& showPos, const std::vector<float>& hidePos, float showAnimTime,
                         float hideAnimTime);

    // Activates each element, puts it at its begin position and slides it to its shown one.
    void Show();
    void Hide();
    // Puts the elements where Show will start them, without starting a move.
    void SetInitPos();
    // Jumps straight to the hidden positions, with no animation and no end callbacks.
    void HideElements();

protected:
    void awake() override;

private:
    // The axis indexes the position vector: 0 is x and 1 is y.
    void AddAxisAnim(int axis, vr::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                     float showAnimTime, float hideAnimTime, Callback onShowAnimEnd, Callback onHideAniEnd);
    void AddAxisAnims(int axis, const std::vector<vr::RectTransform*>& trans, const std::vector<float>& showBeginPos,
                      const std::vector<float>& showPos, const std::vector<float>& hidePos, float showAnimTime,
                      float hideAnimTime);
    ZUIAnimTools* Tools();
    // The element's rect, or nothing after logging the missing one.
    vr::RectTransform* Element(size_t index) const;
};

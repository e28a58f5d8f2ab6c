#pragma once
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace vr {
class Outline;
class Text;
} // namespace vr

// A rising number for health changes of one sign: changes that come while it is on screen
// add up in it and restart its life; once it has ended it rises and fades.
class NumShowToast : public vr::Component {
    VR_COMPONENT(NumShowToast, vr::Component)
public:
    static constexpr float startScale = 0.5f;
    static constexpr float fadeInTime = 0.1f;
    static constexpr float growTime = 0.2f;
    static constexpr float fadeOutTime = 0.12f;

    NumShowToast() = default;
    NumShowToast(const NumShowToast& other);
    static void Describe(vr::TypeBuilder<NumShowToast>& t);

    vr::Handle<vr::Text> numText;
    float showTime = 1;
    vr::AnimationCurve scaleCurve = vr::AnimationCurve::easeInOut();
    vr::Vector3 moveVec{0, 20, 0};
    std::string prex = "+ ";

    void Show(int value);
    bool inShowing() const { return m_InShowing; }
    int curValue() const { return m_CurValue; }
    // Toasts shown since the HUD was made.
    int seq() const { return m_Seq; }

protected:
    void awake() override;

private:
    void Prepare();
    void SetAlpha(float alpha) const;
    vr::Routine Play();
    vr::Routine Rise();

    vr::Handle<vr::Outline> m_TextOutline;
    bool m_Prepared = false;
    bool m_InShowing = false;
    int m_CurValue = 0;
    vr::Vector3 m_TextStartPos{0.f};
    int m_Seq = 0;
    vr::RoutineHandle m_Routine;
};

#pragma once
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Text;
}
class ZUIAnimTools;

// A short message on screen: its label (the first text below when unset) and its fader.
class TipsBase : public vr::Component {
    VR_COMPONENT(TipsBase, vr::Component)
public:
    TipsBase() = default;
    // A copy makes its own fader: the original's belongs to the original's object.
    TipsBase(const TipsBase& other)
        : vr::Component(other), contentText(other.contentText), animCurve(other.animCurve), showTime(other.showTime) {}
    static void Describe(vr::TypeBuilder<TipsBase>& t);

    vr::Handle<vr::Text> contentText;
    vr::AnimationCurve animCurve = vr::AnimationCurve::easeInOut();
    float showTime = 2;

    void SetContent(const std::string& content);
    ZUIAnimTools* MZuiAnimTools();

protected:
    void awake() override;

private:
    vr::Handle<ZUIAnimTools> m_Tools;
};

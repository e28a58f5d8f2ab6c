#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Text;
}
class ZUIAnimTools;

// A floating "+N" / "-N" label that rises from beginPos to endPos.
class AddNumAnim : public vr::Component {
    VR_COMPONENT(AddNumAnim, vr::Component)
public:
    static void Describe(vr::TypeBuilder<AddNumAnim>& t);

    vr::Handle<vr::Text> numText; // the text on the object when unset
    vr::Color addColor{0, 1, 0, 1};
    vr::Color minusColor{1, 0, 0, 1};
    vr::Vector2 beginPos{0, 0};
    vr::Vector2 endPos{0, 100};
    float animTime = 0.2f;
    vr::AnimationCurve animCurve = vr::AnimationCurve::easeInOut();

    void Show(int num);

protected:
    void awake() override;

private:
    vr::Handle<ZUIAnimTools> m_Tools;
};

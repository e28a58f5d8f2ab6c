#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "game/nav/TipsBase.h"

namespace vr {
class SceneObject;
}
class ZTransformAnim;

// A tip that opens from a flat line, stays `showTime` in all and folds away again; then it
// calls back, or destroys itself when nobody asked to be called.
class ScaleTips : public TipsBase {
    VR_COMPONENT(ScaleTips, TipsBase)
public:
    using Callback = std::function<void()>;
    static constexpr float popTime = 0.2f;

    static void Describe(vr::TypeBuilder<ScaleTips>& t);

    vr::Vector3 hideScale{1, 0, 1};
    // What goes when the tip is done: the template's root (the tip sits below its own canvas),
    // the tip's own object when unset.
    vr::Handle<vr::SceneObject> tipRoot;

    void SetContent(const std::string& content, Callback onShowEnd);
    void DestroyTip();

protected:
    void awake() override;

private:
    ZTransformAnim* TransformAnim();
    vr::Routine Pop();

    vr::Handle<ZTransformAnim> mZTransformAnim;
    Callback m_OnShowEnd;
    vr::RoutineHandle m_Pop;
};

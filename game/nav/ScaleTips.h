#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "game/nav/TipsBase.h"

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

    void SetContent(const std::string& content, Callback onShowEnd);

protected:
    void awake() override;

private:
    ZTransformAnim* TransformAnim();
    vr::Routine Pop();

    vr::Handle<ZTransformAnim> mZTransformAnim;
    Callback m_OnShowEnd;
    vr::RoutineHandle m_Pop;
};

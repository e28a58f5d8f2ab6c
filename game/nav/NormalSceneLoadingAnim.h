#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Handle.h"
#include "game/nav/ViewControllerLoadAnimation.h"

namespace vr {
class Canvas;
class SceneObject;
class Text;
} // namespace vr
class SliderAnim;
class ZUIAnimTools;

// The full-screen change animation of scene switches: fades in over everything, runs a
// loading bar (or a pause) with a cycling "Loading..." label, and fades out again.
class NormalSceneLoadingAnim : public ViewControllerLoadAnimation {
    VR_COMPONENT(NormalSceneLoadingAnim, ViewControllerLoadAnimation)
public:
    static constexpr const char* loadingLabel = "Loading";

    NormalSceneLoadingAnim() = default;
    NormalSceneLoadingAnim(const NormalSceneLoadingAnim& other);
    static void Describe(vr::TypeBuilder<NormalSceneLoadingAnim>& t);

    int canvasSortingOrder = 100;
    vr::Handle<vr::SceneObject> trans;
    float showAnimTime = 0.2f;
    float loadingAnimTime = 0.2f;
    float hideAnimTime = 0.4f;
    vr::AnimationCurve showAnimCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve hideAnimCurve = vr::AnimationCurve::easeInOut();
    bool playSound = false;
    bool showText = false;
    vr::Handle<SliderAnim> sliderAnim;
    vr::Handle<vr::Text> inloadingText;
    bool SelfPlaySliderAnim = true;
    float dataInitPercent = 0.4f;
    int LoadingTextAnimFPS = 6;

    float LoadingTextAnimTimePerFrame() const { return LoadingTextAnimFPS == 0 ? 10000.f : 1.f / LoadingTextAnimFPS; }
    // Reported loading progress (0..1); at 1 the bar runs to full and the loading phase ends.
    void OnDataProgress(float progress);
    bool InLoading() const { return !m_OnInLoadingAnimEnd.empty(); }

protected:
    void awake() override;
    void update() override;
    void _PlayShowAnim(ViewController* dc, Callback onAnimEnd) override;
    void _PlayInLoadingAnim(Callback onEnd) override;
    void _PlayHideAnim(Callback onAnimEnd) override;

private:
    ZUIAnimTools* Tools();
    void Fade(bool in, Callback onEnd);
    void EndLoading();
    vr::Routine EndLoadingAfter(float seconds);

    vr::Handle<vr::Canvas> m_Canvas;
    vr::Handle<ZUIAnimTools> _mZuiAnimTools;
    // Every loading phase waiting for the end (switches may overlap).
    std::vector<Callback> m_OnInLoadingAnimEnd;
    float timer = 0;
    std::vector<std::string> m_PointStrs{"", ".", "..", "..."};
    int m_PointIndex = 0;
};

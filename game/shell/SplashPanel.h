#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/shell/LaunchImage.h"

namespace vr {
class Image;
}
class ZTransformAnim;
class ZUIAnimTools;

// Plays the launch images one after another on one UI image: each fades in while it grows
// slowly, stays its show time, fades out, and then the next begins. The end callback runs
// exactly once, also when a step fails.
class SplashPanel : public vr::Component {
    VR_COMPONENT(SplashPanel, vr::Component)
public:
    using Callback = std::function<void()>;
    static constexpr int BeginIndex = -1;
    static constexpr float fadeTime = 0.2f;

    SplashPanel() = default;
    SplashPanel(const SplashPanel& other)
        : vr::Component(other), splashImg(other.splashImg), launchImages(other.launchImages) {}
    static void Describe(vr::TypeBuilder<SplashPanel>& t);

    vr::Handle<vr::Image> splashImg;
    std::vector<LaunchImage> launchImages;

    void Init(Callback onEnd);
    bool inAnim() const { return m_InAnim; }
    int curIndex() const { return m_CurIndex; }
    // The current image has begun to fade out.
    bool imageHasShowedEnd() const { return m_ImageHasShowedEnd; }

protected:
    void start() override;
    void update() override;
    void onDestroy() override { m_AnimEnd = {}; }

private:
    void Step();
    void BeginShowImage();
    void EndShowImage();
    // Stops the sequence and runs the end callback, unless it ran already.
    void Finish();
    ZUIAnimTools* UIAnim();
    ZTransformAnim* TransformAnim();

    vr::Handle<ZUIAnimTools> m_UIAnim;
    bool m_InAnim = false;
    int m_CurIndex = BeginIndex;
    double m_LastBeginShowTime = 0;
    bool m_ImageHasShowedEnd = false;
    Callback m_AnimEnd;
    vr::Handle<ZTransformAnim> m_ZTransformAnim;
};

/*
 * Steps once per frame through the launch images and then calls back. Init stores the callback and
 * arms the sequence; Step begins an image, starts its fade-out when its show time is over and
 * moves on after the fade. The index, the begin time and the fade flag hold the position between
 * frames. The normal end, an empty list and a failed step all go through Finish.
 */
#include "game/shell/SplashPanel.h"

#include <exception>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/anim/ZTransformAnim.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(SplashPanel);

namespace {
std::string NameOf(const LaunchImage& image) { return image.sprite ? image.sprite->path() : "null"; }
} // namespace

void SplashPanel::Describe(vr::TypeBuilder<SplashPanel>& t) {
    t.field("splashImg", &SplashPanel::splashImg).field("launchImages", &SplashPanel::launchImages);
}

void SplashPanel::start() {
    // Transparent at first, so that the first image has something to fade in from.
    if (vr::Image* image = splashImg.get()) {
        vr::Color c = image->color();
        c.a = 0;
        image->setColor(c);
    } else {
        splashImg = gameObject()->getComponentInChildren<vr::Image>();
    }
}

void SplashPanel::Init(Callback onEnd) {
    m_AnimEnd = std::move(onEnd);
    // With no images the callback runs inside this call, before Init returns.
    if (launchImages.empty()) {
        Finish();
        return;
    }
    m_InAnim = true;
    m_CurIndex = BeginIndex;
}

void SplashPanel::update() {
    if (!m_InAnim) return;
    try {
        Step();
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string("SplashPanel: the launch sequence failed: ") + e.what());
        Finish(); // the display waits on the end callback, so it must come
    }
}

void SplashPanel::Step() {
    // The cast matters: compared as unsigned, BeginIndex (-1) would exceed the size and end the
    // sequence at once.
    if (m_CurIndex >= int(launchImages.size())) return Finish();
    const double now = vr::Time::realtimeSinceStartup();
    if (m_CurIndex == BeginIndex) {
        m_CurIndex = 0;
        BeginShowImage();
        m_LastBeginShowTime = now;
        m_ImageHasShowedEnd = false;
    }
    const double elapsed = now - m_LastBeginShowTime;
    const double showTime = launchImages[size_t(m_CurIndex)].showTime;
    // With a showTime of 1 the image stands until 1.0, fades until 1.2, and then the next begins.
    // A frame that jumps over the whole fade goes straight to the next image without EndShowImage.
    if (elapsed <= showTime) return;
    if (elapsed <= showTime + fadeTime) {
        if (!m_ImageHasShowedEnd) {
            m_ImageHasShowedEnd = true;
            EndShowImage();
        }
        return;
    }
    if (++m_CurIndex >= int(launchImages.size())) return Finish();
    BeginShowImage();
    m_LastBeginShowTime = now;
    m_ImageHasShowedEnd = false;
}

void SplashPanel::BeginShowImage() {
    const LaunchImage& shown = launchImages[size_t(m_CurIndex)];
    GameDebug::LogShowy(
        StringFormat::Format("显示Image:{0}   time：{1}", NameOf(shown), vr::Time::realtimeSinceStartup()));
    vr::Image* image = splashImg.get();
    // update catches this, logs it and finishes, so the end callback still runs.
    if (!image) throw std::runtime_error("no image to show the launch images on");
    image->setSprite(shown.sprite);
    image->setNativeSize();
    UIAnim()->UIAlpha(&image->transform(), 1.f, fadeTime);
    ZTransformAnim* scaler = TransformAnim();
    scaler->SetCurve(vr::AnimationCurve::linear(0, 0, 1, 1));
    scaler->ScaleTo(&image->transform(), vr::Vector3(1.2f), shown.showTime, {});
}

void SplashPanel::EndShowImage() {
    GameDebug::LogShowy(StringFormat::Format("隐藏Image:{0}   time：{1}", NameOf(launchImages[size_t(m_CurIndex)]),
                                             vr::Time::realtimeSinceStartup()));
    if (vr::Image* image = splashImg.get()) UIAnim()->UIAlpha(&image->transform(), 0.f, fadeTime);
}

void SplashPanel::Finish() {
    m_InAnim = false;
    // Taken out before the call, so a second Finish, even from inside the callback, finds nothing
    // to run.
    Callback onEnd = std::move(m_AnimEnd);
    m_AnimEnd = {};
    if (!onEnd) return;
    try {
        onEnd();
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string("SplashPanel: the end of the launch sequence failed: ") + e.what());
    }
}

ZUIAnimTools* SplashPanel::UIAnim() {
    // Added at first use; a copied panel does not inherit the handle and adds its own.
    if (!m_UIAnim) m_UIAnim = gameObject()->addComponent<ZUIAnimTools>();
    return m_UIAnim.get();
}

ZTransformAnim* SplashPanel::TransformAnim() {
    if (!m_ZTransformAnim) m_ZTransformAnim = gameObject()->addComponent<ZTransformAnim>();
    return m_ZTransformAnim.get();
}

/*
 * Shows the data given to Init in one of two ways. A dialog pops up over the dim with sound and
 * scaling and waits for a button; a bare message appears at full size without dim or buttons and
 * stays until HideMsg or Close. Buttons and the back key lead through Press, which hides the panel
 * if m_SelfClose is set and then runs the stored reaction. Hiding is in two steps: PlayHideAnim
 * clears the state flags and starts the animations, and OnHideAnimEnd switches the objects off.
 */
#include "game/nav/NoticePanel.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/anim/ZTransformAnim.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/res/AudioController.h"
#include "game/util/DoActionDelay.h"
#include "game/util/GameDebug.h"

using namespace vr;

VR_REGISTER_COMPONENT(NoticePanel);

namespace {
constexpr float kMessageFadeTime = 0.02f;
constexpr float kDisappearSoundDelay = 0.18f;

void setActive(const Handle<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setActive(const Handle<Text>& t, bool on) {
    if (t) t->gameObject()->setActive(on);
}

void setText(const Handle<Text>& t, const std::string& text) {
    if (t) t->setText(text);
}

void playUISound(const char* name) {
    if (AudioController* audio = AudioController::instance()) audio->PlayUISound(name, 1.f);
}

// Joins two reactions into one that runs them in order. An empty side is dropped, since calling an
// empty std::function throws; two empty sides give an empty result, which Press skips.
NoticePanel::Callback chain(NoticePanel::Callback first, NoticePanel::Callback then) {
    if (!first) return then;
    if (!then) return first;
    return [first = std::move(first), then = std::move(then)] {
        first();
        then();
    };
}
} // namespace

NoticePanel::NoticePanel() { showDefaultFadeIn = false; }

// Copies the references and curves, not the reactions or the showing flags: a copy starts with no
// notice up.
NoticePanel::NoticePanel(const NoticePanel& other)
    : PanelCommon(other), titleText(other.titleText), contentText(other.contentText), btnLeftText(other.btnLeftText),
      btnRightText(other.btnRightText), leftBtnGo(other.leftBtnGo), rightBtnGo(other.rightBtnGo),
      m_WidgetsParent(other.m_WidgetsParent), largenCurve(other.largenCurve), smallenCurve(other.smallenCurve) {}

void NoticePanel::Describe(TypeBuilder<NoticePanel>& t) {
    t.field("titleText", &NoticePanel::titleText)
        .field("contentText", &NoticePanel::contentText)
        .field("btnLeftText", &NoticePanel::btnLeftText)
        .field("btnRightText", &NoticePanel::btnRightText)
        .field("leftBtnGo", &NoticePanel::leftBtnGo)
        .field("rightBtnGo", &NoticePanel::rightBtnGo)
        .field("m_WidgetsParent", &NoticePanel::m_WidgetsParent)
        .field("largenCurve", &NoticePanel::largenCurve)
        .field("smallenCurve", &NoticePanel::smallenCurve)
        .method("OnClickConfirm", &NoticePanel::OnClickConfirm)
        .method("OnClickCancel", &NoticePanel::OnClickCancel)
        .method("Close", &NoticePanel::Close);
}

ZTransformAnim* NoticePanel::TransformAnim() {
    if (!mZTransformAnim) {
        ZTransformAnim* own = gameObject()->getComponent<ZTransformAnim>();
        mZTransformAnim = own ? own : gameObject()->addComponent<ZTransformAnim>();
    }
    return mZTransformAnim.get();
}

void NoticePanel::awake() {
    PanelCommon::awake();
    // The alphas as authored, taken now: a notice shown in this very frame fades back to them
    // rather than to the zeros a first-frame capture would find.
    CaptureAlphas();
    if (Canvas* canvas = UICanvas()) canvas->renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    if (m_WidgetsParent) {
        // Zero scale makes the first dialog grow from nothing; a message sets the scale to 1
        // itself.
        m_WidgetsParent->transform().setLocalScale(Vector3(0.f));
        m_WidgetsParent->setActive(false);
    }
    if (SceneObject* bg = BlackBG()) bg->setActive(false);
}

void NoticePanel::onDestroy() {
    // Reactions may hold captured objects, so they are let go here rather than when the memory is
    // freed.
    m_OnConfirm = nullptr;
    m_OnCancel = nullptr;
    PanelCommon::onDestroy();
}

void NoticePanel::Init(const NoticePanelData& data) {
    m_SelfClose = data.selfClose;
    // Replaces both reactions, including any added by AddOnClickCallBack, so additions have to be
    // made after Init.
    m_OnConfirm = data.onConfirm;
    m_OnCancel = data.onCancel;
    setText(titleText, data.title);
    setText(contentText, data.content);
    setText(btnRightText, data.btnRightTxt);
    // The cancel text decides the layout: an empty one hides the left button and leaves the right
    // one as the sole answer.
    const bool twoButtons = !data.btnLeftTxt.empty();
    setActive(leftBtnGo, twoButtons);
    if (twoButtons) setText(btnLeftText, data.btnLeftTxt);
    if (!data.onlyMsg) {
        setActive(rightBtnGo, true);
        setActive(titleText, true);
        m_IsShowingNotice = true;
        PlayShowAnim();
        return;
    }
    setActive(leftBtnGo, false);
    setActive(rightBtnGo, false);
    setActive(titleText, false);
    if (m_IsShowingMsg) return; // only the texts change
    // A pop or fade still running would keep changing scale and alpha under the message.
    MZuiAnimTools()->StopAllAnim();
    TransformAnim()->StopAllAnim();
    ShowPopGroup(false);
    MZuiAnimTools()->UIAlpha(&transform(), m_ImgAlphas, m_TextAlphas, m_RawImgAlphas, kMessageFadeTime);
    if (m_WidgetsParent) m_WidgetsParent->transform().setLocalScale(Vector3(1.f));
    m_IsShowingMsg = true;
}

void NoticePanel::ShowPopGroup(bool dimmed) {
    setActive(m_WidgetsParent, true);
    if (SceneObject* bg = BlackBG()) bg->setActive(dimmed);
}

void NoticePanel::ScalePopGroup(float scale, float time, const AnimationCurve& curve, Callback onEnd) {
    // With nothing to scale the end is reported at once, so a caller waiting for it still goes on.
    if (!m_WidgetsParent) {
        if (onEnd) onEnd();
        return;
    }
    ZTransformAnim* anim = TransformAnim();
    anim->SetCurve(curve);
    anim->ScaleTo(&m_WidgetsParent->transform(), Vector3(scale), time, std::move(onEnd));
}

void NoticePanel::PlayShowAnim() {
    // Stops a hide in progress first; otherwise its shrink would work against the growth started
    // below.
    MZuiAnimTools()->StopAllAnim();
    TransformAnim()->StopAllAnim();
    ShowPopGroup(true);
    PanelCommon::PlayShowAnim();
    ScalePopGroup(1.f, showAnimTime, largenCurve, {});
    // Tells OnHideAnimEnd that a show came after the hide, so a late end does not switch the new
    // notice off.
    m_StopFadeOut = true;
    playUISound("ui_scale");
}

void NoticePanel::PlayHideAnim() {
    PanelCommon::PlayHideAnim();
    GameDebug::LogShowy("notice hide");
    m_StopFadeOut = false;
    // Cleared as the hide starts, not when it ends: from here on the back key is no longer taken,
    // and a new message gets a full show rather than a change of texts.
    m_IsShowingNotice = false;
    m_IsShowingMsg = false;
    ScalePopGroup(0.f, hideAnimTime, smallenCurve, {});
    DoActionDelay::DelayAction(kDisappearSoundDelay, [] { playUISound("ui_scale_disappear"); });
}

void NoticePanel::OnHideAnimEnd() {
    PanelCommon::OnHideAnimEnd();
    if (m_StopFadeOut) return; // shown again while it faded: stays up
    setActive(m_WidgetsParent, false);
    if (SceneObject* bg = BlackBG()) bg->setActive(false);
}

void NoticePanel::Press(Callback& reaction) {
    Callback run = reaction; // the reaction may show the next notice, which replaces it
    // Hiding comes before the reaction. If the reaction calls Init with another dialog, that show
    // follows the hide and sets m_StopFadeOut again, so the new dialog stays up; in the other
    // order this hide would take it down.
    if (m_SelfClose) PlayHideAnim();
    if (run) guarded("notice button", run);
}

void NoticePanel::OnClickConfirm() { Press(m_OnConfirm); }
void NoticePanel::OnClickCancel() { Press(m_OnCancel); }

void NoticePanel::HideMsg() {
    if (!m_IsShowingMsg) return;
    // A message has no buttons, so its cancel reaction runs when code hides it. It is copied first
    // because the reaction may call Init and replace the member while running.
    Callback run = m_OnCancel;
    PlayHideAnim();
    if (run) guarded("notice message hidden", run);
}

void NoticePanel::Close() {
    // Counts as a cancel, even for a dialog with one button, and hides whatever m_SelfClose says.
    Callback run = m_OnCancel;
    PlayHideAnim();
    if (run) guarded("notice closed", run);
}

bool NoticePanel::PressBack() {
    if (!m_IsShowingNotice) return false;
    // The left button's own active flag, set by Init, tells whether this dialog can be cancelled.
    if (leftBtnGo && leftBtnGo->activeSelf()) OnClickCancel();
    else OnClickConfirm();
    return true;
}

void NoticePanel::AddOnClickCallBack(Callback onConfirm, Callback onCancel) {
    m_OnConfirm = chain(std::move(m_OnConfirm), std::move(onConfirm));
    m_OnCancel = chain(std::move(m_OnCancel), std::move(onCancel));
}

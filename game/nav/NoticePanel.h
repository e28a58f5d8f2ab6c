#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Handle.h"
#include "game/nav/NoticePanelData.h"
#include "game/nav/PanelCommon.h"

namespace vr {
class SceneObject;
class Text;
} // namespace vr
class ZTransformAnim;

// The game's one modal dialog: title, text and one or two buttons popping up over the dim, or
// a bare message kept until code hides it.
class NoticePanel : public PanelCommon {
    VR_COMPONENT(NoticePanel, PanelCommon)
public:
    using Callback = NoticePanelData::Callback;

    NoticePanel();
    NoticePanel(const NoticePanel& other);
    static void Describe(vr::TypeBuilder<NoticePanel>& t);

    vr::Handle<vr::Text> titleText;
    vr::Handle<vr::Text> contentText;
    vr::Handle<vr::Text> btnLeftText;
    vr::Handle<vr::Text> btnRightText;
    vr::Handle<vr::SceneObject> leftBtnGo;
    vr::Handle<vr::SceneObject> rightBtnGo;
    vr::Handle<vr::SceneObject> m_WidgetsParent;
    vr::AnimationCurve largenCurve = vr::AnimationCurve::easeInOut();
    vr::AnimationCurve smallenCurve = vr::AnimationCurve::easeInOut();

    bool isShowingNotice() const { return m_IsShowingNotice; }
    bool isShowingMsg() const { return m_IsShowingMsg; }

    void Init(const NoticePanelData& data);
    // Further reactions on both buttons, after the ones Init set.
    void AddOnClickCallBack(Callback onConfirm, Callback onCancel);
    void OnClickConfirm();
    void OnClickCancel();
    void HideMsg();
    void Close();
    // The back key: a dialog presses cancel when it shows one, else its only button. False
    // when no dialog shows.
    bool PressBack();

    void PlayShowAnim() override;
    void PlayHideAnim() override;
    void OnHideAnimEnd() override;
    void GoBackToView() override {}

protected:
    void awake() override;
    void onDestroy() override;

private:
    ZTransformAnim* TransformAnim();
    void Press(Callback& reaction);
    void ShowPopGroup(bool dimmed);
    void ScalePopGroup(float scale, float time, const vr::AnimationCurve& curve, Callback onEnd);

    vr::Handle<ZTransformAnim> mZTransformAnim;
    Callback m_OnConfirm;
    Callback m_OnCancel;
    bool m_SelfClose = true;
    bool m_IsShowingNotice = false;
    bool m_IsShowingMsg = false;
    bool m_StopFadeOut = false;
    bool m_AlphasCaptured = false;
};

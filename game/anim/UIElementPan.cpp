/*
 * Moves a group of UI rects between stored positions with one tween tool that sits on this
 * component's object. The AddHorizontalAnim and AddVerticalAnim overloads reduce to AddAxisAnim,
 * which turns single coordinates into full positions and appends an entry. Show and Hide stop the
 * tool, give it their own curve and start one move for each entry whose rect still exists. The end
 * of a hide move can also deactivate the elements through HideElements.
 */
#include "game/anim/UIElementPan.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(UIElementPan);

void UIElementPan::Describe(vr::TypeBuilder<UIElementPan>& t) {
    t.field("_mZuiAnimTools", &UIElementPan::_mZuiAnimTools)
        .field("m_FadeInCurve", &UIElementPan::m_FadeInCurve)
        .field("m_FadeOutCurve", &UIElementPan::m_FadeOutCurve)
        .field("HideOnHideAnimEnd", &UIElementPan::HideOnHideAnimEnd)
        .field("defaultShowAnimTime", &UIElementPan::defaultShowAnimTime)
        .field("defaultHideAnimTime", &UIElementPan::defaultHideAnimTime);
}

void UIElementPan::awake() { Tools(); }

// Looks for a tool on the object before adding one, and checks again on each call, so Show and
// Hide do not depend on awake having run.
ZUIAnimTools* UIElementPan::Tools() {
    if (!_mZuiAnimTools) _mZuiAnimTools = gameObject()->getComponent<ZUIAnimTools>();
    if (!_mZuiAnimTools) _mZuiAnimTools = gameObject()->addComponent<ZUIAnimTools>();
    return _mZuiAnimTools.get();
}

void UIElementPan::InitCurve(const vr::AnimationCurve& fadeInCurve, const vr::AnimationCurve& fadeOutCurve) {
    m_FadeInCurve = fadeInCurve;
    m_FadeOutCurve = fadeOutCurve;
}

void UIElementPan::AddAxisAnim(int axis, vr::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                               float showAnimTime, float hideAnimTime, Callback onShowAnimEnd, Callback onHideAniEnd) {
    PanAnimParameter p;
    p.trans = trans;
    // A null rect is still stored, with zero for the other axis; Element logs it when the entry is
    // used.
    const vr::Vector2 now = trans ? trans->anchoredPosition() : vr::Vector2(0.f);
    // Replaces one coordinate and keeps the other as it is now. For axis 0, a rect at (10, 50) and
    // v = -300 this gives (-300, 50). The 50 is fixed from here on, so a later change of the
    // rect's y is overwritten when Show places it.
    auto at = [&](float v) {
        vr::Vector2 pos = now;
        pos[axis] = v;
        return pos;
    };
    p.showBeginPos = at(showBeginPos);
    p.showPos = at(showPos);
    p.hidePos = at(hidePos);
    p.showAnimTime = showAnimTime;
    p.hideAnimTime = hideAnimTime;
    p.onShowAnimEnd = std::move(onShowAnimEnd);
    p.onHideAnimEnd = std::move(onHideAniEnd);
    Add(p);
}

void UIElementPan::AddAxisAnims(int axis, const std::vector<vr::RectTransform*>& trans,
                                const std::vector<float>& showBeginPos, const std::vector<float>& showPos,
                                const std::vector<float>& hidePos, float showAnimTime, float hideAnimTime) {
    // Lists of unequal length pair up as far as all of them reach.
    const size_t n = std::min({trans.size(), showBeginPos.size(), showPos.size(), hidePos.size()});
    // Lists of 3, 3, 2 and 3 items add two entries. Entries added this way have no end callbacks.
    for (size_t i = 0; i < n; ++i)
        AddAxisAnim(axis, trans[i], showBeginPos[i], showPos[i], hidePos[i], showAnimTime, hideAnimTime, {}, {});
}

void UIElementPan::AddHorizontalAnim(vr::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                                     float showAnimTime, float hideAnimTime, Callback onShowAnimEnd,
                                     Callback onHideAniEnd) {
    AddAxisAnim(0, trans, showBeginPos, showPos, hidePos, showAnimTime, hideAnimTime, std::move(onShowAnimEnd),
                std::move(onHideAniEnd));
}
void UIElementPan::AddHorizontalAnim(const std::vector<vr::RectTransform*>& trans, const std::vector<float>& b,
                                     const std::vector<float>& s, const std::vector<float>& h) {
    // The default times are read now and copied into the entries, so changing them later affects
    // only entries added afterwards.
    AddAxisAnims(0, trans, b, s, h, defaultShowAnimTime, defaultHideAnimTime);
}
void UIElementPan::AddHorizontalAnim(const std::vector<vr::RectTransform*>& trans, const std::vector<float>& b,
                                     const std::vector<float>& s, const std::vector<float>& h, float st, float ht) {
    AddAxisAnims(0, trans, b, s, h, st, ht);
}
void UIElementPan::AddVerticalAnim(vr::RectTransform* trans, float showBeginPos, float showPos, float hidePos,
                                   float showAnimTime, float hideAnimTime, Callback onShowAnimEnd, Callback onHideAniEnd) {
    AddAxisAnim(1, trans, showBeginPos, showPos, hidePos, showAnimTime, hideAnimTime, std::move(onShowAnimEnd),
                std::move(onHideAniEnd));
}
void UIElementPan::AddVerticalAnim(const std::vector<vr::RectTransform*>& trans, const std::vector<float>& b,
                                   const std::vector<float>& s, const std::vector<float>& h) {
    AddAxisAnims(1, trans, b, s, h, defaultShowAnimTime, defaultHideAnimTime);
}
void UIElementPan::AddVerticalAnim(const std::vector<vr::RectTransform*>& trans, const std::vector<float>& b,
                                   const std::vector<float>& s, const std::vector<float>& h, float st, float ht) {
    AddAxisAnims(1, trans, b, s, h, st, ht);
}

vr::RectTransform* UIElementPan::Element(size_t i) const {
    vr::RectTransform* rect = m_PanAnimParameters[i].trans.get();
    if (!rect) GameDebug::LogError(StringFormat::Format("pan.trans == null i:{0}", static_cast<int>(i)));
    return rect;
}

void UIElementPan::Show() {
    ZUIAnimTools* tools = Tools();
    // The whole group shares this tool, so moves left from an earlier Show or Hide are stopped
    // before new ones target the same rects.
    tools->StopAllAnim();
    // Show and Hide share the tool but not the curve, so each sets its own before starting moves
    // with EaseType::Curve.
    tools->InitCurve(m_FadeInCurve);
    for (size_t i = 0; i < m_PanAnimParameters.size(); ++i) {
        vr::RectTransform* rect = Element(i);
        if (!rect) continue;
        const auto& p = m_PanAnimParameters[i];
        rect->gameObject()->setActive(true);
        // Show restarts from showBeginPos even if a Hide was cut short, whereas Hide sets no
        // starting position.
        rect->setAnchoredPosition(p.showBeginPos);
        tools->RectMove(rect, p.showPos, p.showAnimTime, p.onShowAnimEnd, ZUIAnimTools::EaseType::Curve);
    }
}

void UIElementPan::Hide() {
    ZUIAnimTools* tools = Tools();
    tools->StopAllAnim();
    tools->InitCurve(m_FadeOutCurve);
    const vr::Handle<UIElementPan> self(this);
    for (size_t i = 0; i < m_PanAnimParameters.size(); ++i) {
        vr::RectTransform* rect = Element(i);
        if (!rect) continue;
        const auto& p = m_PanAnimParameters[i];
        // The end callback is copied into the lambda, so it does not depend on the entry staying
        // in the list, and it runs even if this component is gone. HideElements covers the whole
        // group, not just the rect that arrived, and runs before the callback so that the callback
        // sees the elements already hidden.
        tools->RectMove(rect, p.hidePos, p.hideAnimTime, [self, end = p.onHideAnimEnd] {
            if (self && self->HideOnHideAnimEnd) self->HideElements();
            if (end) end();
        }, ZUIAnimTools::EaseType::Curve);
    }
}

// Changes positions only: it neither activates the elements nor stops moves in progress.
void UIElementPan::SetInitPos() {
    for (size_t i = 0; i < m_PanAnimParameters.size(); ++i)
        if (vr::RectTransform* rect = Element(i)) rect->setAnchoredPosition(m_PanAnimParameters[i].showBeginPos);
}

// Skips missing rects without logging them, unlike Show and Hide. Called directly with
// HideOnHideAnimEnd off, it places the elements at hidePos and leaves them active.
void UIElementPan::HideElements() {
    for (auto& p : m_PanAnimParameters) {
        vr::RectTransform* rect = p.trans.get();
        if (!rect) continue;
        rect->setAnchoredPosition(p.hidePos);
        if (HideOnHideAnimEnd) rect->gameObject()->setActive(false);
    }
}

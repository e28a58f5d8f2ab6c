/*
 * Fades single UI elements in and out by index, each through a tween tool on the element's own
 * object. Add records the alphas an element has at that moment, Show fades from zero back to them
 * and Hide fades to zero. Starting a fade raises the element's fade number, which lets an end
 * callback tell whether its fade is still the latest.
 */
#include "game/anim/UIElementAlpha.h"

#include "engine/core/SceneObject.h"
#include "game/anim/ZUIAnimTools.h"

VR_REGISTER_COMPONENT(UIElementAlpha);

void UIElementAlpha::Describe(vr::TypeBuilder<UIElementAlpha>& t) {
    t.field("m_AnimationCurve", &UIElementAlpha::m_AnimationCurve)
        .field("HideOnHideAnimEnd", &UIElementAlpha::HideOnHideAnimEnd)
        .field("m_ShowAnimTime", &UIElementAlpha::m_ShowAnimTime)
        .field("m_HideAnimTime", &UIElementAlpha::m_HideAnimTime);
}

void UIElementAlpha::Init(vr::Transform* trans, float showAnimTime, float hideAnimTime, IndexCallback onShowAnimEnd,
                          IndexCallback onHideAniEnd) {
    Init(std::vector<vr::Transform*>{trans}, showAnimTime, hideAnimTime, std::move(onShowAnimEnd), std::move(onHideAniEnd));
}

void UIElementAlpha::Init(const std::vector<vr::Transform*>& list, float showAnimTime, float hideAnimTime,
                          IndexCallback onShowAnimEnd, IndexCallback onHideAniEnd) {
    m_ShowAnimTime = showAnimTime;
    m_HideAnimTime = hideAnimTime;
    m_OnShowAnimEnd = std::move(onShowAnimEnd);
    m_OnHideAniEnd = std::move(onHideAniEnd);
    // Appends to the elements already held, so after a second Init the earlier ones keep their
    // indices.
    for (vr::Transform* t : list) Add(t);
}

void UIElementAlpha::Add(vr::Transform* trans) {
    if (!trans) return;
    UIElementsAlpha e;
    e.ui = trans;
    ZUIAnimTools::GetImgTxtAlpha(trans, e.imgAlphas, e.txtAlphas, e.rawAlphas);
    m_UIElements.push_back(std::move(e));
    vr::SceneObject* o = trans->gameObject();
    ZUIAnimTools* tools = o->getComponent<ZUIAnimTools>();
    if (!tools) tools = o->addComponent<ZUIAnimTools>();
    tools->InitCurve(m_AnimationCurve);
    // Both lists grow together, since Show and Hide use one index for both but check it against
    // m_UIElements alone.
    uiAnimList.emplace_back(tools);
}

void UIElementAlpha::Show(int index) {
    if (!InRange(index)) return;
    auto& e = m_UIElements[index];
    ZUIAnimTools* tools = uiAnimList[index].get();
    if (!e.ui || !tools) return;
    e.ui->gameObject()->setActive(true);
    tools->stopRoutine(e.fading);
    tools->SetImgTxtAlpha(e.ui.get(), 0.f);
    const vr::Handle<UIElementAlpha> self(this);
    e.fading = tools->UIAlpha(e.ui.get(), e.imgAlphas, e.txtAlphas, e.rawAlphas, m_ShowAnimTime,
                              [self, index, fade = ++e.fade] {
                                  if (self && self->Current(index, fade) && self->m_OnShowAnimEnd)
                                      self->m_OnShowAnimEnd(index);
                              });
}

void UIElementAlpha::Hide(int index) {
    if (!InRange(index)) return;
    auto& e = m_UIElements[index];
    ZUIAnimTools* tools = uiAnimList[index].get();
    if (!e.ui || !tools) return;
    tools->stopRoutine(e.fading);
    const vr::Handle<UIElementAlpha> self(this);
    const vr::Handle<vr::Transform> ui = e.ui;
    e.fading = tools->UIAlpha(e.ui.get(), 0.f, m_HideAnimTime, [self, ui, index, fade = ++e.fade] {
        if (!self || !self->Current(index, fade)) return;
        // Deactivates before the callback, so a callback that calls Show again leaves the element
        // active.
        if (self->HideOnHideAnimEnd && ui) ui->gameObject()->setActive(false);
        if (self->m_OnHideAniEnd) self->m_OnHideAniEnd(index);
    });
}

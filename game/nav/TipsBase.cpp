/*
 * Gives a short message its label and its fader. Waking fills an unset label from the children and
 * fetches or adds the fader, which later calls share.
 */
#include "game/nav/TipsBase.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/anim/ZUIAnimTools.h"

VR_REGISTER_COMPONENT(TipsBase);

void TipsBase::Describe(vr::TypeBuilder<TipsBase>& t) {
    t.field("contentText", &TipsBase::contentText)
        .field("animCurve", &TipsBase::animCurve)
        .field("showTime", &TipsBase::showTime);
}

ZUIAnimTools* TipsBase::MZuiAnimTools() {
    if (!m_Tools) {
        ZUIAnimTools* own = gameObject()->getComponent<ZUIAnimTools>();
        m_Tools = own ? own : gameObject()->addComponent<ZUIAnimTools>();
        // Runs only while the handle is empty, so a later change to animCurve does not reach a
        // fader already held.
        m_Tools->InitCurve(animCurve);
    }
    return m_Tools.get();
}

void TipsBase::awake() {
    if (!contentText) contentText = gameObject()->getComponentInChildren<vr::Text>(true);
    MZuiAnimTools();
}

void TipsBase::SetContent(const std::string& content) {
    if (contentText) contentText->setText(content);
}

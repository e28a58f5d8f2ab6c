/*
 * Fades all graphics below this object through a ZUIAnimTools, which is added on first use if the
 * object has none. The alphas recorded in awake are the targets of each later show, so they must
 * be read before anything fades.
 */
#include "game/nav/AlphaShowHideUI.h"

#include "engine/core/SceneObject.h"
#include "game/anim/ZUIAnimTools.h"

VR_REGISTER_COMPONENT(AlphaShowHideUI);

ZUIAnimTools* AlphaShowHideUI::MZuiAnimTools() {
    if (!m_Tools) {
        ZUIAnimTools* own = gameObject()->getComponent<ZUIAnimTools>();
        m_Tools = own ? own : gameObject()->addComponent<ZUIAnimTools>();
    }
    return m_Tools.get();
}

void AlphaShowHideUI::awake() {
    MZuiAnimTools();
    ZUIAnimTools::GetImgTxtAlpha(&transform(), imgAlphas, txtAlphas, rawAlphas);
}

void AlphaShowHideUI::SetAlpha(float alpha) { MZuiAnimTools()->SetImgTxtAlpha(&transform(), alpha); }

void AlphaShowHideUI::_Show(Callback onEnd) {
    // Set before the activity check, so an inactive object is left at 0.
    SetAlpha(0);
    if (!gameObject()->activeInHierarchy()) return;
    MZuiAnimTools()->UIAlpha(&transform(), imgAlphas, txtAlphas, rawAlphas, showAnimTime, std::move(onEnd));
}

void AlphaShowHideUI::_Hide(Callback onEnd) {
    if (!gameObject()->activeInHierarchy()) return;
    MZuiAnimTools()->UIAlpha(&transform(), 0.f, hideAnimTime, std::move(onEnd));
}

/*
 * Makes the HUD's floating numbers by copying a prototype object. The prototype is switched off at
 * start, so AddNumInfo switches each copy on, hands it its settings and then has one shared
 * ZTransformAnim scale it up.
 */
#include "game/battle/BattleUIWidgetInfoController.h"

#include "engine/core/SceneObject.h"
#include "game/anim/ZTransformAnim.h"
#include "game/battle/BattleMainUI.h"
#include "game/battle/NumInfoUi.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(BattleUIWidgetInfoController);

void BattleUIWidgetInfoController::Describe(vr::TypeBuilder<BattleUIWidgetInfoController>& t) {
    t.field("numInfoParent", &BattleUIWidgetInfoController::numInfoParent)
        .field("numInfoUiPref", &BattleUIWidgetInfoController::numInfoUiPref);
}

ZTransformAnim* BattleUIWidgetInfoController::transformAnim() {
    // Added on first use and kept, so all numbers of this layer are animated by the same
    // component.
    if (!m_ZTransformAnim) m_ZTransformAnim = gameObject()->addComponent<ZTransformAnim>();
    return m_ZTransformAnim.get();
}

BattleMainUI* BattleUIWidgetInfoController::battleUI() const {
    return gameObject()->getComponentInParent<BattleMainUI, true>();
}

void BattleUIWidgetInfoController::start() {
    if (NumInfoUi* pref = numInfoUiPref.get()) pref->gameObject()->setActive(false);
}

NumInfoUi* BattleUIWidgetInfoController::AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3 offset, bool moveUp,
                                                    vr::Vector3 targetUVPos, bool follow,
                                                    BattleInfoUI::WorldToUIPos worldToUIPosFunc) {
    NumInfoUi* pref = numInfoUiPref.get();
    if (!pref) return nullptr;
    GameDebug::Log(StringFormat::Format("show num:{0}", showNum));
    // Without a parent set, the numbers hang directly under this object.
    vr::Transform* parent = numInfoParent ? numInfoParent.get() : &transform();
    vr::SceneObject* copy = pref->gameObject()->instantiate(parent);
    copy->setActive(true);
    auto* num = copy->getComponent<NumInfoUi>();
    num->Init(showNum, refer, std::move(worldToUIPosFunc), offset, moveUp, targetUVPos, follow);
    // The scale drops to zero only after Init and right before the animation, so the growth runs
    // from 0 to 1 over popTime.
    copy->transform().setLocalScale(vr::Vector3(0.f));
    transformAnim()->ScaleTo(&copy->transform(), vr::Vector3(1.f), popTime, {});
    return num;
}

/*
 * Declares the number layer on top of the widget base class. Numbers bypass the base's cache by
 * id: each AddNumInfo call makes a new copy, even for the same value.
 */
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/BattleInfoUI.h"
#include "game/battle/BattleWidgetInfoController.h"

class BattleMainUI;
class NumInfoUi;
class ZTransformAnim;

// The HUD's number layer: floating numbers copied from a deactivated prototype, each popping
// from nothing to full size.
class BattleUIWidgetInfoController : public BattleWidgetInfoController {
    VR_COMPONENT(BattleUIWidgetInfoController, BattleWidgetInfoController)
public:
    // How long a number takes to grow to full size, as passed to ScaleTo.
    static constexpr float popTime = 0.3f;

    BattleUIWidgetInfoController() = default;
    // The animator handle is left out, so a copy adds its own instead of driving the original's.
    BattleUIWidgetInfoController(const BattleUIWidgetInfoController& other)
        : BattleWidgetInfoController(other), numInfoParent(other.numInfoParent), numInfoUiPref(other.numInfoUiPref) {}
    static void Describe(vr::TypeBuilder<BattleUIWidgetInfoController>& t);

    // Optional; this object's transform stands in when it is empty.
    vr::Handle<vr::Transform> numInfoParent;
    vr::Handle<NumInfoUi> numInfoUiPref;

    ZTransformAnim* transformAnim();
    BattleMainUI* battleUI() const;

    // Null when there is no prototype.
    NumInfoUi* AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3 offset, bool moveUp, vr::Vector3 targetUVPos,
                          bool follow, BattleInfoUI::WorldToUIPos worldToUIPosFunc);

protected:
    void start() override;

private:
    vr::Handle<ZTransformAnim> m_ZTransformAnim;
};

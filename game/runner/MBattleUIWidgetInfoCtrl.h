#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/BattleUIWidgetInfoController.h"

class PlayerInfo;
class RoleEntity;

// The runner HUD's number layer, plus one label per character copied from a hidden template.
class MBattleUIWidgetInfoCtrl : public BattleUIWidgetInfoController {
    VR_COMPONENT(MBattleUIWidgetInfoCtrl, BattleUIWidgetInfoController)
public:
    MBattleUIWidgetInfoCtrl() = default;
    MBattleUIWidgetInfoCtrl(const MBattleUIWidgetInfoCtrl& other)
        : BattleUIWidgetInfoController(other), playerInfoParent(other.playerInfoParent),
          playerUiPref(other.playerUiPref) {}
    static void Describe(vr::TypeBuilder<MBattleUIWidgetInfoCtrl>& t);

    vr::Handle<vr::Transform> playerInfoParent;
    vr::Handle<PlayerInfo> playerUiPref;

    // The role's label, made on first use, shown and placed; null without a template.
    PlayerInfo* ShowPlayerInfo(RoleEntity* role, float healthValue, BattleInfoUI::WorldToUIPos worldToUI,
                               vr::Vector3 offset);
    void HidePlayerInfo(RoleEntity* role);
    // The role's label when one was made.
    PlayerInfo* playerInfo(RoleEntity* role);

    // One label per character object.
    static std::string KeyOf(const RoleEntity* role);

protected:
    void start() override;
};

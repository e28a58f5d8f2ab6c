/*
 * Keeps one health label per character in the widget cache of the base class. ShowPlayerInfo makes
 * or reuses the label under a key taken from the role's object, then switches it on and binds it
 * to the role. playerInfo looks the same key up without creating anything, so HidePlayerInfo on a
 * role without a label does nothing.
 */
#include "game/runner/MBattleUIWidgetInfoCtrl.h"

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "game/battle/RoleEntity.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/PlayerInfo.h"

VR_REGISTER_COMPONENT(MBattleUIWidgetInfoCtrl);

void MBattleUIWidgetInfoCtrl::Describe(vr::TypeBuilder<MBattleUIWidgetInfoCtrl>& t) {
    t.field("playerInfoParent", &MBattleUIWidgetInfoCtrl::playerInfoParent)
        .field("playerUiPref", &MBattleUIWidgetInfoCtrl::playerUiPref);
}

void MBattleUIWidgetInfoCtrl::start() {
    BattleUIWidgetInfoController::start();
    // The template itself stays hidden; ShowPlayerInfo switches on what it gets from the cache.
    if (PlayerInfo* pref = playerUiPref.get()) pref->gameObject()->setActive(false);
}

std::string MBattleUIWidgetInfoCtrl::KeyOf(const RoleEntity* role) {
    // The key is the object's address as decimal text, so two roles on one object would share a
    // label.
    return std::to_string(reinterpret_cast<std::uintptr_t>(role ? role->gameObject() : nullptr));
}

PlayerInfo* MBattleUIWidgetInfoCtrl::ShowPlayerInfo(RoleEntity* role, float healthValue,
                                                    BattleInfoUI::WorldToUIPos worldToUI, vr::Vector3 offset) {
    if (!role) return nullptr;
    PlayerInfo* pref = playerUiPref.get();
    // Without a set parent the labels go under this widget itself.
    vr::Transform* parent = playerInfoParent ? playerInfoParent.get() : &transform();
    PlayerInfo* label = ShowObject<PlayerInfo>(KeyOf(role), {}, pref ? pref->gameObject() : nullptr, parent);
    if (!label) return nullptr;
    label->gameObject()->setActive(true);
    label->Init(healthValue, &role->transform(), std::move(worldToUI), offset);
    return label;
}

PlayerInfo* MBattleUIWidgetInfoCtrl::playerInfo(RoleEntity* role) {
    auto& labels = widgetCache()->GetDict<PlayerInfo>();
    auto it = labels.find(KeyOf(role));
    return it == labels.end() ? nullptr : static_cast<PlayerInfo*>(it->second.get());
}

void MBattleUIWidgetInfoCtrl::HidePlayerInfo(RoleEntity* role) {
    if (PlayerInfo* label = playerInfo(role)) label->gameObject()->setActive(false);
}

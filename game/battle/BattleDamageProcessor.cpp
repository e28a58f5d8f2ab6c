/*
 * Reacts when a damage buff enters a role: a hit by the local player is sent to the controller's
 * listener as a floating number, and the hit is logged whoever dealt it. Buffs of other types are
 * ignored.
 */
#include "game/battle/BattleDamageProcessor.h"

#include "game/battle/BattleBuffDamage.h"
#include "game/battle/BattleController.h"
#include "game/battle/RoleEntity.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

namespace {
// Attacker and receiver are held by handle and may be gone, so null gets a name too.
std::string NameOf(const RoleEntity* role) { return role ? role->gameObject()->name() : std::string("null"); }
} // namespace

void BattleDamageProcessor::_OnEnter(RoleEntity* role, BattleBuff& buff) {
    auto* hit = dynamic_cast<BattleBuffDamage*>(&buff);
    if (!hit) return;
    RoleEntity* attacker = hit->attacker.get();
    RoleEntity* receiver = hit->receiver.get();
    // When the receiver is gone, the number appears over the role that carries the buff.
    RoleEntity* shownOn = receiver ? receiver : role;
    BattleController* controller = hit->battleController();
    // Numbers only for the local player's hits; before a view listens there is none to show.
    if (attacker && shownOn && controller && attacker->playerId() == controller->myPlayerId())
        if (IBattleControllerView* view = controller->battleListener())
            view->AddNumInfo(hit->damage, &shownOn->transform(), vr::Vector3(0), true, vr::Vector3(0, 50, 0), true);
    GameDebug::LogShowy(
        StringFormat::Format("{0} 对 {1} 造成战斗伤害 :{2}", NameOf(attacker), NameOf(receiver), hit->damage));
}

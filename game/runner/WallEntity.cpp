#include "game/runner/WallEntity.h"

#include "engine/core/Handle.h"
#include "game/role/ZRoleAnim.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TrackContact.h"
#include "game/util/DoActionDelay.h"

VR_REGISTER_COMPONENT(WallEntity);

void WallEntity::Describe(vr::TypeBuilder<WallEntity>& t) {
    t.field("healthValueRequired", &WallEntity::healthValueRequired);
}

void WallEntity::start() { JoinTrack(*this); }

namespace {
// The crash: the player stops, stumbles, and a second later it is dead. The player may be gone
// by then (the level closed), so each step looks it up again.
void RunInto(PlayerEntity* player) {
    vr::Handle<PlayerEntity> handle(player);
    DoActionDelay::DelayAction(WallEntity::stopDelay, [handle] {
        PlayerEntity* p = handle.get();
        if (!p || p->win()) return;
        p->StopMove();
        if (ZRoleAnim* a = p->anim()) {
            a->SetAnimatorTrigger("FailAction");
            a->SetAnimatorFloat("FailActionType", WallEntity::AnimType_StepCross_Fail);
        }
        DoActionDelay::DelayAction(WallEntity::dieDelay, [handle] {
            if (PlayerEntity* q = handle.get(); q && !q->win() && !q->dead()) q->ReceiveDeadlyDamage(nullptr);
        });
    });
}
} // namespace

void WallEntity::onTriggerEnter(vr::Collider& other) {
    if (m_Triggered) return;
    PlayerEntity* player = TrackContact::PlayerOf(other);
    if (!player) return;
    m_Triggered = true;
    if (player->inJump) return;
    if (player->healthy()) {
        if (ZRoleAnim* a = player->anim()) a->SetAnimatorTrigger("StepCross");
        return;
    }
    RunInto(player);
}

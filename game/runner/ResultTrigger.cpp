/*
 * Settles the run when the player enters: with `win` unset the player stops, dies and drops under
 * physics for fallTime, otherwise the win preparation starts.
 */
#include "game/runner/ResultTrigger.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TrackContact.h"
#include "game/util/DoActionDelay.h"

VR_REGISTER_COMPONENT(ResultTrigger);

void ResultTrigger::Describe(vr::TypeBuilder<ResultTrigger>& t) { t.field("win", &ResultTrigger::win); }

namespace {
void FallIn(PlayerEntity* player) {
    player->StopMove();
    if (!player->dead()) player->ReceiveDeadlyDamage(nullptr);
    vr::Rigidbody* body = player->gameObject()->getComponent<vr::Rigidbody>();
    if (!body) return;
    body->setIsKinematic(false);
    body->setFreezeRotation(true);
    // The body may be destroyed before the delay ends; the handle then gives null and nothing is
    // done.
    vr::Handle<vr::Rigidbody> handle(body);
    DoActionDelay::DelayAction(ResultTrigger::fallTime, [handle] {
        if (vr::Rigidbody* b = handle.get()) b->setIsKinematic(true);
    });
}
} // namespace

void ResultTrigger::onTriggerEnter(vr::Collider& other) {
    PlayerEntity* player = TrackContact::PlayerOf(other);
    if (!player) return;
    if (!win) {
        // A player who has already won does not fall in.
        if (!player->win()) FallIn(player);
        return;
    }
    // `achieved` or death blocks the win preparation.
    if (!player->achieved && !player->dead()) player->OnWinParepare();
}

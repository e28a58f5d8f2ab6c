/*
 * Handles taking an object off the track once. A trigger contact by a player who has it ahead
 * hides it and passes on to the kind's own OnTaken, for which the helpers spawn effects, vibrate
 * and count in the run record. Joining the track in start lets OnPlayerNear wake and rest the
 * model as the player passes.
 */
#include "game/runner/PickupEntity.h"

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "game/anim/DelayDestroy.h"
#include "game/res/GameSetting.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TrackContact.h"

void PickupEntity::onTriggerEnter(vr::Collider& other) {
    if (m_State != State_Normal) return;
    PlayerEntity* player = TrackContact::PlayerOf(other);
    if (!player || !player->InFront(transform().position(), frontDistance)) return;
    // The state changes before OnTaken runs, so another contact cannot take it twice.
    m_State = State_Getted;
    gameObject()->setActive(false);
    OnTaken(player);
}

MBattleController* PickupEntity::mBattleController() const {
    // Looked up until found, then kept.
    if (!m_BattleContorller) m_BattleContorller = gameObject()->getComponentInParent<MBattleController>();
    return m_BattleContorller.get();
}

void PickupEntity::start() {
    // The first child counts as the model; without children only the other parts rest.
    if (transform().childCount() > 0) m_Model = transform().child(0)->gameObject();
    JoinTrack(*this, showDistance, showDistance);
}

// Far off, the model and its idle motion rest with the collider; a taken pickup stays gone.
void PickupEntity::OnPlayerNear(bool near) {
    if (m_State != State_Normal) return;
    if (vr::SceneObject* model = m_Model.get()) model->setActive(near);
    RestParts(!near);
}

vr::SceneObject* PickupEntity::SpawnOnPlayer(const std::shared_ptr<vr::Template>& fx, PlayerEntity* player) {
    if (!fx || !player) return nullptr;
    vr::SceneObject* o = fx->instantiate(&player->transform());
    // An effect without its own DelayDestroy gets one, or it would stay under the player.
    if (!o->getComponent<DelayDestroy>()) o->addComponent<DelayDestroy>();
    o->setActive(true);
    return o;
}

void PickupEntity::Vibrate() {
    const GameSetting* setting = GameSetting::Active();
    if (setting && setting->vibration()) vr::Haptics::play(vr::HapticType::MediumImpact);
}

void PickupEntity::CountInRecord(bool good) {
    MBattleController* controller = mBattleController();
    if (!controller) return;
    RunRecord& record = controller->runRecord();
    ++(good ? record.itemsGood : record.itemsBad);
}

/*
 * Clones a hidden puff template near this object when it touches a ground collider, and gives each
 * clone a limited life.
 */
#include "game/runner/SmokeTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/anim/DelayDestroy.h"
#include "game/runner/MBattleController.h"

VR_REGISTER_COMPONENT(SmokeTrigger);

void SmokeTrigger::Describe(vr::TypeBuilder<SmokeTrigger>& t) { t.field("fxpref", &SmokeTrigger::fxpref); }

void SmokeTrigger::start() {
    // The template stays inactive in the scene, which is why each clone has to be activated after
    // it is made.
    if (vr::SceneObject* fx = fxpref.get()) fx->setActive(false);
}

void SmokeTrigger::onTriggerEnter(vr::Collider& other) {
    if (other.gameObject()->layer() != MBattleController::layerGround()) return;
    const float now = static_cast<float>(vr::Time::time());
    vr::SceneObject* fx = fxpref.get();
    // With a puff at 10.0 s, a contact at 10.2 is skipped and one at 10.4 makes a new puff. The
    // very low starting time lets the first contact through.
    if (!fx || now - m_LastPlayFXTime < interval) return;
    m_LastPlayFXTime = now;
    vr::SceneObject* puff = fx->instantiate();
    puff->setActive(true);
    puff->transform().setPosition(transform().position() + offset);
    puff->addComponent<DelayDestroy>()->lifeTime = lifeTime;
}

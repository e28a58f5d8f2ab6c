#include "game/runner/ActionStateEnemyDie.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/anim/ZTranslateAnim.h"
#include "game/runner/BossEntity.h"
#include "game/runner/IMBattleController.h"
#include "game/runner/MBattleController.h"
#include "game/util/DoActionDelay.h"

void ActionStateEnemyDie::OnEnter(FSMState* preState) {
    ActionStateDie::OnEnter(preState);
    auto* enemy = dynamic_cast<EnemyEntity*>(role());
    if (!enemy) return;
    const bool boss = typeid(*enemy) == typeid(BossEntity);
    FreeBody(*enemy, !boss);
    if (!boss) Knock(*enemy);
    HideLater(*enemy);
    MBattleController* controller = enemy->mBattleController();
    if (!controller) return;
    if (!boss) ++controller->runRecord().kills;
    if (IMBattleController* listener = controller->IGameBattleController()) listener->HidePlayerInfo(enemy);
}

// The body falls and lands on the track as a body, on a layer the player runs through.
void ActionStateEnemyDie::FreeBody(EnemyEntity& enemy, bool tumble) {
    enemy.gameObject()->setLayer(BattleController::layerIgnoreRaycast());
    enemy.FitBoxToBody();
    if (auto* col = enemy.gameObject()->getComponentDerived<vr::Collider>()) col->setIsTrigger(false);
    vr::Rigidbody* body = enemy.rigidbody();
    if (!body) return;
    body->setIsKinematic(false);
    body->setFreezeRotation(!tumble);
    if (!tumble) return;
    // The spin goes to the body as it now is, free: the world takes the switch first.
    vr::Physics::syncTransforms();
    Tumble(*body, std::max(enemy.transform().lossyScale().x, 0.01f));
}

// Head over heels ahead, about an axis near the lane's cross axis, bigger bodies slower (so
// none rolls on far); from the game's seeded random, so a replay tumbles alike.
void ActionStateEnemyDie::Tumble(vr::Rigidbody& body, float size) {
    vr::Random& random = vr::Engine::current().random();
    const vr::Vector3 axis = glm::normalize(vr::Vector3(1, 0, random.range(-maxTumbleSlant, maxTumbleSlant)));
    body.setAngularVelocity(axis * (random.range(minTumble, maxTumble) / size));
}

// Power over weight, spent over a fixed number of physics steps: every enemy flies for 0.2 s,
// lighter ones farther.
void ActionStateEnemyDie::Knock(EnemyEntity& enemy) {
    auto* translate = enemy.gameObject()->getComponent<ZTranslateAnim>();
    if (!translate) translate = enemy.gameObject()->addComponent<ZTranslateAnim>();
    // The push moves the body itself, so the flight ends with the push instead of sliding on.
    translate->setIsRigidBody(false);
    const float power =
        vr::Engine::current().random().range(minKnock, maxKnock) / (std::max(enemy.weight(), 1.f) * 0.05f);
    translate->AddMomentaryForce(Force{vr::Vector3(0, 0, 1), power, power / knockSteps});
}

void ActionStateEnemyDie::HideLater(EnemyEntity& enemy) {
    DoActionDelay::DelayAction(hideDelay, [body = vr::Handle<EnemyEntity>(&enemy)] {
        if (EnemyEntity* e = body.get()) e->gameObject()->setActive(false);
    });
}

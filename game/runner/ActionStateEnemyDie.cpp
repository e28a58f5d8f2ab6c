#include "game/runner/ActionStateEnemyDie.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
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
    FreeBody(*enemy);
    const bool boss = typeid(*enemy) == typeid(BossEntity);
    if (!boss) Knock(*enemy);
    HideLater(*enemy);
    MBattleController* controller = enemy->mBattleController();
    if (!controller) return;
    if (!boss) ++controller->runRecord().kills;
    if (IMBattleController* listener = controller->IGameBattleController()) listener->HidePlayerInfo(enemy);
}

void ActionStateEnemyDie::FreeBody(EnemyEntity& enemy) {
    enemy.gameObject()->setLayer(BattleController::layerIgnoreRaycast());
    if (vr::Rigidbody* body = enemy.rigidbody()) {
        body->setIsKinematic(false);
        body->setFreezeRotation(true);
    }
    if (auto* col = enemy.gameObject()->getComponentDerived<vr::Collider>()) col->setIsTrigger(false);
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

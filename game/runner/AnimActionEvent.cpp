/*
 * Turns animation events from the player's model into sounds, the finishing blow and callbacks on
 * the player. Describe ties event names to the handlers, which reach their owner through player().
 * The finishing blow goes from OnHit to the win widget and a delayed CheckWinStep, the same route
 * ActionStatePlayerWinHit takes on exit.
 */
#include "game/runner/AnimActionEvent.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/anim/ZTransformAnim.h"
#include "game/res/AudioController.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/TestingObjs.h"
#include "game/runner/WinTriggerWidget.h"

VR_REGISTER_COMPONENT(AnimActionEvent);

namespace {
constexpr float kReleaseTime = 0.12f;
}

// Events are matched by these strings, so changing one cuts off the clips that send it.
void AnimActionEvent::Describe(vr::TypeBuilder<AnimActionEvent>& t) {
    t.method("OnCough", &AnimActionEvent::OnCough)
        .method("OnGrab", &AnimActionEvent::OnGrab)
        .method("OnHit", &AnimActionEvent::OnHit)
        .method("OnRelease", &AnimActionEvent::OnRelease)
        .method("OnWeightLift", &AnimActionEvent::OnWeightLift)
        .method("OnWeightRelease", &AnimActionEvent::OnWeightRelease)
        .method("OnFallDown", &AnimActionEvent::OnFallDown);
}

void AnimActionEvent::start() { m_Player = gameObject()->getComponentInParent<PlayerEntity>(); }

PlayerEntity* AnimActionEvent::player() {
    // The search repeats while the handle is empty, so an event that comes before start() can
    // still find the player.
    if (!m_Player) m_Player = gameObject()->getComponentInParent<PlayerEntity>();
    return m_Player.get();
}

float AnimActionEvent::CoughVolume(float health, float maxHealth) {
    const float half = 0.5f * maxHealth;
    // With a maximum of 100, health 50 or more gives 0, 25 gives 0.5 and 0 gives 1. A maximum of 0
    // gives silence instead of a division by zero.
    return half > 0 ? std::clamp((half - health) / half, 0.f, 1.f) : 0.f;
}

void AnimActionEvent::OnCough() {
    PlayerEntity* p = player();
    // Every fifth cough sounds, from the first on, and the two clips alternate: counts 0 and 10
    // play one, 5 and 15 the other.
    if (p && m_CoughCount % 5 == 0)
        if (AudioController* audio = AudioController::instance())
            audio->PlayBattleSound(m_CoughCount % 10 == 0 ? "sound_cough" : "sound_cough2", transform().position(),
                                   CoughVolume(p->healthValue(), p->maxHealthValue));
    ++m_CoughCount;
}

void AnimActionEvent::OnHit() {
    PlayerEntity* p = player();
    MBattleController* controller = p ? p->mBattleController() : nullptr;
    if (!controller) return;
    if (WinTriggerWidget* widget = controller->winTriggerWidget()) widget->OnHit(p);
    // A finish without a widget still ends at its blow (×1). On the controller itself, so the
    // call goes with it.
    controller->invoke("CheckWinStep", checkWinStepDelay);
    if (TestingObjs* testing = controller->testingObjs()) testing->ShowHitFX();
}

void AnimActionEvent::OnRelease() {
    PlayerEntity* p = player();
    // Undoes the lean that ActionStateGrab gives a healthy player.
    if (p && p->healthy())
        p->transformAnim()->RotateTo(&p->transform(), vr::Quaternion(1, 0, 0, 0), kReleaseTime, nullptr, true);
}

void AnimActionEvent::OnWeightLift() {
    // The callback is optional: with none set the event passes without effect.
    if (PlayerEntity* p = player(); p && p->onWeightLift) p->onWeightLift();
}

void AnimActionEvent::OnWeightRelease() {
    if (PlayerEntity* p = player(); p && p->onWeightRelease) p->onWeightRelease();
}

void AnimActionEvent::OnFallDown() {
    if (PlayerEntity* p = player(); p && p->onFallDown) p->onFallDown();
}

/*
 * Launches the object upward with a power taken from the player's health, then samples its height
 * on each update to keep the peak.
 */
#include "game/runner/WinTriggerWidget.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/anim/Force.h"
#include "game/anim/ZTranslateAnim.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(WinTriggerWidget);

void WinTriggerWidget::Describe(vr::TypeBuilder<WinTriggerWidget>& t) {
    t.field("forceFactor", &WinTriggerWidget::forceFactor);
}

void WinTriggerWidget::OnHit(PlayerEntity* player) {
    if (!player) return;
    auto* translate = gameObject()->getComponent<ZTranslateAnim>();
    if (!translate) translate = gameObject()->addComponent<ZTranslateAnim>();
    translate->setIsRigidBody(false);
    // The upper bound is raised to at least 0.3 because std::clamp needs low <= high. Health 0.1
    // with forceFactor 2 gives 0.3 * 2 = 0.6.
    const float power = std::clamp(player->healthValue(), 0.3f, std::max(0.3f, player->maxHealthValue)) * forceFactor;
    translate->AddMomentaryForce(Force{vr::Vector3(0, 1, 0), power, 0.25f});
    m_Hit = true;
    // Restarts at the current height, so a new hit does not inherit an older peak.
    m_PeakY = transform().position().y;
}

void WinTriggerWidget::update() {
    if (m_Hit) m_PeakY = std::max(m_PeakY, transform().position().y);
}

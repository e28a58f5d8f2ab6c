/*
 * Plays the default state through the ZRoleAnim on the same object, at creation, on a change of
 * state and at regular frames.
 */
#include "game/role/RolePerformance.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/role/ZRoleAnim.h"

VR_REGISTER_COMPONENT(RolePerformance);

void RolePerformance::Describe(vr::TypeBuilder<RolePerformance>& t) {
    t.field("m_DefaultState", &RolePerformance::m_DefaultState);
    t.field("actionsArr", &RolePerformance::actionsArr);
    t.field("intervalTimeMin", &RolePerformance::intervalTimeMin);
    t.field("intervalTimeMax", &RolePerformance::intervalTimeMax);
}

void RolePerformance::awake() {
    // Without an engine the interval keeps its preset value.
    if (vr::Engine* engine = vr::Engine::tryCurrent())
        curIntervalTime = engine->random().range(intervalTimeMin, intervalTimeMax);
    PlayDefault();
}

void RolePerformance::update() {
    // Counts global frames, not time since creation: a role made on frame 110 replays at 120, then
    // 180.
    if (vr::Time::frameCount() % 60 != 0) return;
    ++timer;
    PlayDefault();
}

void RolePerformance::SetDefaultState(ActionType actionType) {
    m_DefaultState = actionType;
    PlayDefault();
}

void RolePerformance::PlayDefault() {
    if (ZRoleAnim* anim = gameObject()->getComponent<ZRoleAnim>()) anim->PlayAnim(m_DefaultState);
}

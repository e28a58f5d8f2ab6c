#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/role/ActionType.h"

// Keeps a role on show playing its resting action: plays it when created and again every
// 60th frame.
class RolePerformance : public vr::Component {
    VR_COMPONENT(RolePerformance, vr::Component)
public:
    static void Describe(vr::TypeBuilder<RolePerformance>& t);

    void SetDefaultState(ActionType actionType);
    ActionType defaultState() const { return m_DefaultState; }

    std::vector<ActionType> actionsArr{ActionType::Leisure, ActionType::Skill01};
    float intervalTimeMin = 3;
    float intervalTimeMax = 10;
    float curIntervalTime = 3;
    int timer = 0;

protected:
    void awake() override;
    void update() override;

private:
    void PlayDefault();

    ActionType m_DefaultState = ActionType::Idle;
};

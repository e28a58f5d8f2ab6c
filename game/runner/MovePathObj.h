#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/battle/ViewEntity.h"

// Travels round a loop of points (the children of `pointsParent`) at a steady speed, landing on
// each point rather than passing it. Without points it stays where it is.
class MovePathObj : public ViewEntity {
    VR_COMPONENT(MovePathObj, ViewEntity)
public:
    static constexpr float reachDistance = 0.2f;

    static void Describe(vr::TypeBuilder<MovePathObj>& t);
    int index() const { return m_Index; }

    vr::Handle<vr::Transform> pointsParent;
    std::vector<vr::Handle<vr::Transform>> points;
    bool focusDir = true;
    float moveSpeed = 1;

protected:
    void start() override;
    void update() override;

private:
    vr::Transform* CurrentPoint();

    int m_Index = 0;
};

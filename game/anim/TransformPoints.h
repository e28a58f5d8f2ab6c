#pragma once
#include <vector>

#include "engine/core/Component.h"

// A set of points given by the children of its object (patrol routes, spawn spots).
class TransformPoints : public vr::Component {
    VR_COMPONENT(TransformPoints, vr::Component)
public:
    // World positions of the children, in order.
    std::vector<vr::Vector3> points() const;
    std::vector<vr::Transform*> patrolPointsTrans() const;
    // Replaces every child by an empty object "P1", "P2", ... with the same local pose.
    void ClearChildsComponents();
};

#pragma once
#include <vector>

#include "engine/core/Component.h"

// Remembers the local poses of its children and puts them back later.
class SetChildsPos : public vr::Component {
    VR_COMPONENT(SetChildsPos, vr::Component)
public:
    void SaveChildsPos();
    // Children beyond what was saved keep their pose.
    void SetChilds();

private:
    std::vector<vr::Vector3> m_Positions;
    std::vector<vr::Quaternion> m_Rotations;
};

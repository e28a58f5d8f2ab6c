#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// A box spanning two points: placed at their midpoint, its model turned to look from one to
// the other and stretched to their distance.
class FromTShow : public vr::Component {
    VR_COMPONENT(FromTShow, vr::Component)
public:
    static void Describe(vr::TypeBuilder<FromTShow>& t);

    vr::Handle<vr::Transform> model;
    bool testMode = false; // creates a cube as the model when none is set

    void Init(vr::Vector3 from, vr::Vector3 to, float thickness);
};

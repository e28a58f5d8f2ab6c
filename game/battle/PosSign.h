#pragma once
#include "engine/core/Component.h"

// A position marker the level tools put into scene templates; the game removes them.
class PosSign : public vr::Component {
    VR_COMPONENT(PosSign, vr::Component)
};

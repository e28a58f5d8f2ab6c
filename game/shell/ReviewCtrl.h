#pragma once
#include "engine/core/Component.h"

// Tells the splash whether the remote configuration request has finished.
class ReviewCtrl : public vr::Component {
    VR_COMPONENT(ReviewCtrl, vr::Component)
public:
    static inline bool requestEnd = true;
};

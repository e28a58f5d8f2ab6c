#pragma once
#include "engine/core/Math.h"

namespace vr {
class Transform;
}
class NumInfoUi;

// What a battle controller shows through its view: floating numbers near scene objects.
class IBattleControllerView {
public:
    virtual ~IBattleControllerView() = default;
    // A number near `refer`; the number widget, or null when none could be shown.
    virtual NumInfoUi* AddNumInfo(int showNum, vr::Transform* refer, vr::Vector3 offset, bool moveUp,
                                  vr::Vector3 targetUVPos, bool follow) = 0;
};

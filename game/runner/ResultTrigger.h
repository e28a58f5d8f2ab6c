#pragma once
#include "game/battle/ViewEntity.h"

namespace vr {
class Collider;
}

// The end of the track: a winning one lets the player into the finish area, a losing one (a pit)
// stops the player, kills it and lets it fall.
class ResultTrigger : public ViewEntity {
    VR_COMPONENT(ResultTrigger, ViewEntity)
public:
    static constexpr float fallTime = 3.0f;

    static void Describe(vr::TypeBuilder<ResultTrigger>& t);
    void onTriggerEnter(vr::Collider& other) override;

    bool win = false;
};

#pragma once
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/role/ZRoleCtrl.h"

// One figure of the show: its role view, the skin it wears, whether it walks the enemy
// family's script, and the prop (if any) that goes into one of its anchors.
struct CharactersLane {
    vr::Handle<ZRoleCtrl> role;
    int skinIndex = 0;
    bool family = false;
    vr::Handle<vr::Transform> prop;
    std::string propAnchor;

    static void Describe(vr::RecordBuilder<CharactersLane>& b) {
        b.field("role", &CharactersLane::role)
            .field("skinIndex", &CharactersLane::skinIndex)
            .field("family", &CharactersLane::family)
            .field("prop", &CharactersLane::prop)
            .field("propAnchor", &CharactersLane::propAnchor);
    }
};

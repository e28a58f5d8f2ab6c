#pragma once
#include "game/role/ActionFXParam.h"

// Effect settings of the attacks, set on the role template.
struct PlayerActionsFXParam {
    ActionFXParam lightAttack, heavyAttack1, heavyAttack2;

    static void Describe(vr::RecordBuilder<PlayerActionsFXParam>& b) {
        b.field("lightAttack", &PlayerActionsFXParam::lightAttack)
            .field("heavyAttack1", &PlayerActionsFXParam::heavyAttack1)
            .field("heavyAttack2", &PlayerActionsFXParam::heavyAttack2);
    }
};

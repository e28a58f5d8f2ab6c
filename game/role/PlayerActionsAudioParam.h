/*
 * Groups the sound settings of three attacks with a list for skill damage, and describes them by
 * name.
 */
#pragma once
#include <vector>

#include "game/role/ActionAudioParam.h"

// Sound settings of the attacks, set on the role template.
struct PlayerActionsAudioParam {
    ActionAudioParam lightAttack, heavyAttack1, heavyAttack2;
    // Starts empty, so check its size before indexing.
    std::vector<ActionAudioParam> skillDamage;

    static void Describe(vr::RecordBuilder<PlayerActionsAudioParam>& b) {
        b.field("lightAttack", &PlayerActionsAudioParam::lightAttack)
            .field("heavyAttack1", &PlayerActionsAudioParam::heavyAttack1)
            .field("heavyAttack2", &PlayerActionsAudioParam::heavyAttack2)
            .field("skillDamage", &PlayerActionsAudioParam::skillDamage);
    }
};

#pragma once
#include <cstdint>

#include "engine/core/FieldCodec.h"

// The named actions a character can show. A member's name is also the name of the animator
// state that shows it, unless ZRoleAnim maps it to a "State" value or a trigger.
enum class ActionType : int32_t {
    None = 0,
    Idle = 1,
    Run = 2,
    MoveLeft = 3,
    MoveRight = 4,
    MoveForward = 5,
    MoveBackward = 6,
    LightAttack = 7,
    MoveLightAttack = 8,
    Jump = 9,
    JumpAttack = 10,
    Landing = 11,
    HeavyAttack = 12,
    Hurt = 13,
    Die = 14,
    Leisure = 15,
    Win = 16,
    Skill01 = 17,
    Defense = 18,
    HitBySkill01 = 19,
    Fall = 20,
    SkillRush = 21,
    SkillMiss = 22,
    SkillHit = 23,
    SkillPose = 24,
    Dizzy = 25,
    Angry = 26,
    Sad = 27,
    Wound = 28,
};

// The values run 0..28 without gaps, so the names double as the template spelling.
VR_ENUM_NAMES(ActionType, "None", "Idle", "Run", "MoveLeft", "MoveRight", "MoveForward", "MoveBackward",
              "LightAttack", "MoveLightAttack", "Jump", "JumpAttack", "Landing", "HeavyAttack", "Hurt", "Die",
              "Leisure", "Win", "Skill01", "Defense", "HitBySkill01", "Fall", "SkillRush", "SkillMiss", "SkillHit",
              "SkillPose", "Dizzy", "Angry", "Sad", "Wound");

// The member's name ("HeavyAttack"); the number as text for a value outside the list.
std::string ActionTypeName(ActionType type);

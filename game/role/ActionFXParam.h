#pragma once
#include <string>

#include "engine/core/FieldCodec.h"

// One effect of an action: which template, when in the action, and where on the role.
struct ActionFXParam {
    std::string name;        // template name below "Scene/Battle/Effects/"
    float trrigerTime = 0;   // action progress (0..1) at which it fires
    vr::Vector3 position{0.f};
    vr::Vector3 rotation{0.f}; // Euler degrees
    vr::Vector3 scale{1.f};    // size in world space

    static void Describe(vr::RecordBuilder<ActionFXParam>& b) {
        b.field("name", &ActionFXParam::name)
            .field("trrigerTime", &ActionFXParam::trrigerTime)
            .field("position", &ActionFXParam::position)
            .field("rotation", &ActionFXParam::rotation)
            .field("scale", &ActionFXParam::scale);
    }
};

/*
 * Ties a role id and skin index to the model, material, texture and animator controller of that
 * skin.
 */
#pragma once
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

// One skin as authored: direct references to its assets.
struct SkinConfig {
    int roleId = 0;
    int skinIndex = 0;
    // These four start null, so check them before use. Copying the config shares the assets rather
    // than duplicating them, and a copy keeps them alive.
    std::shared_ptr<vr::Template> skinModel;
    std::shared_ptr<vr::Material> material;
    std::shared_ptr<vr::Texture> tex;
    std::shared_ptr<vr::AnimatorController> animatorController;

    static void Describe(vr::RecordBuilder<SkinConfig>& b) {
        b.field("roleId", &SkinConfig::roleId)
            .field("skinIndex", &SkinConfig::skinIndex)
            .field("skinModel", &SkinConfig::skinModel)
            .field("material", &SkinConfig::material)
            .field("tex", &SkinConfig::tex)
            .field("animatorController", &SkinConfig::animatorController);
    }
};

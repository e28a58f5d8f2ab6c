/*
 * Once the base panel has woken, moves the effect in `fx`, if there is one, up by half the screen
 * height in whole pixels (1921 gives 960).
 */
#include "game/meta/MResultSceneUI.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

VR_REGISTER_COMPONENT(MResultSceneUI);

void MResultSceneUI::Describe(vr::TypeBuilder<MResultSceneUI>& t) { t.field("fx", &MResultSceneUI::fx); }

void MResultSceneUI::awake() {
    ResultSceneUI::awake();
    vr::SceneObject* effect = fx.get();
    const vr::Renderer* renderer = vr::Renderer::tryCurrent();
    if (effect && renderer)
        effect->transform().setLocalPosition({0.f, static_cast<float>(renderer->screenHeight() / 2), fxDepth});
}

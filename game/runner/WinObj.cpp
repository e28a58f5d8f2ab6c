/*
 * Plays the finish effects on request: an effect is activated, then the particle systems found
 * under it are started, and a missing effect is skipped.
 */
#include "game/runner/WinObj.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

VR_REGISTER_COMPONENT(WinObj);

namespace {
void ShowAndPlay(vr::SceneObject* fx) {
    if (!fx) return;
    fx->setActive(true);
    for (vr::ParticleSystem* ps : fx->getComponentsInChildren<vr::ParticleSystem>())
        ps->play();
}
} // namespace

void WinObj::Describe(vr::TypeBuilder<WinObj>& t) {
    t.field("winPos", &WinObj::winPos).field("winFx", &WinObj::winFx).field("hitGroundFx", &WinObj::hitGroundFx);
}

void WinObj::start() {
    // Only the win effect is hidden until it is asked for; hitGroundFx keeps the state the scene
    // gave it.
    if (vr::SceneObject* fx = winFx.get()) fx->setActive(false);
}

void WinObj::ShowHitFX() { ShowAndPlay(hitGroundFx.get()); }

void WinObj::ShowWinFX(vr::Vector3 pos) { ShowAt(winFx.get(), pos); }

void WinObj::ShowAt(vr::SceneObject* fx, vr::Vector3 pos) {
    if (!fx) return;
    // Moved before it is activated, so it does not show at its old place first.
    fx->transform().setPosition(pos);
    ShowAndPlay(fx);
}

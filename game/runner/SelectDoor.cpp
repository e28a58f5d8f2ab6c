/*
 * Runs a door from its first contact with the player to its fade. The contact spends this door and
 * its pair, plays the burst, applies the door's effect through OnPlayer and adds one to the run's
 * door count. Each spent door then fades by itself after a short delay, and m_Spent keeps it from
 * acting or fading twice.
 */
#include "game/runner/SelectDoor.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/WorldText.h"
#include "game/anim/ZRendererAnim.h"
#include "game/runner/MBattleController.h"
#include "game/runner/PlayerEntity.h"
#include "game/runner/RunnerSound.h"
#include "game/runner/TrackContact.h"
#include "game/util/DoActionDelay.h"

VR_REGISTER_COMPONENT(SelectDoor);

void SelectDoor::Describe(vr::TypeBuilder<SelectDoor>& t) {
    t.field("idleFX", &SelectDoor::idleFX)
        .field("triggerFX", &SelectDoor::triggerFX)
        .field("pairDoor", &SelectDoor::pairDoor);
}

void SelectDoor::start() {
    if (vr::SceneObject* fx = idleFX.get()) fx->setActive(true);
    if (vr::SceneObject* fx = triggerFX.get()) fx->setActive(false);
    if (auto* number = gameObject()->getComponentInChildren<vr::WorldText>()) {
        // The sign is taken after rounding and written apart from the digits: 0.25 shows +25, -0.1
        // shows 10 behind a true minus sign, and -0.004 rounds to 0 and shows +0.
        const long n = std::lround(Value() * 100);
        number->setText((n < 0 ? "\u2212" : "+") + std::to_string(std::labs(n)));
    }
    JoinTrack(*this);
}

void SelectDoor::onTriggerEnter(vr::Collider& other) {
    if (m_Spent) return;
    PlayerEntity* player = TrackContact::PlayerOf(other);
    if (!player) return;
    Spend();
    // The pair is spent before the effect runs, so a player touching both doors gets only the
    // first one's effect.
    if (SelectDoor* other_door = pairDoor.get()) other_door->Spend();
    PlayTriggerFX();
    OnPlayer(player);
    // Counted here and not in Spend, so a pair adds one door, not two.
    if (MBattleController* controller = player->mBattleController()) ++controller->runRecord().doors;
}

void SelectDoor::OnPlayer(PlayerEntity*) {}

void SelectDoor::Spend() {
    if (m_Spent) return;
    m_Spent = true;
    vr::Handle<SelectDoor> self(this);
    // The delayed call may come after the door is gone, hence the handle.
    DoActionDelay::DelayAction(fadeDelay, [self] {
        if (SelectDoor* door = self.get()) door->FadeOut();
    });
}

// The burst outlives the door: it moves up to the door's parent before the door fades.
void SelectDoor::PlayTriggerFX() {
    vr::SceneObject* fx = triggerFX.get();
    if (!fx) return;
    fx->setActive(true);
    fx->transform().setParent(transform().parent());
    if (auto* ps = fx->getComponentInChildren<vr::ParticleSystem>()) ps->play(true);
    RunnerSound::Play(*this, "sound_heal", transform().position(), 0.5f);
}

void SelectDoor::FadeOut() {
    ZRendererAnim* anim = rendererAnim();
    auto renderers = gameObject()->getComponentsInChildren<vr::MeshRenderer>();
    vr::Handle<vr::SceneObject> object(gameObject());
    // Captures the object and not the door, as it runs when a colour animation ends.
    auto hide = [object] {
        if (vr::SceneObject* o = object.get()) o->setActive(false);
    };
    // With nothing to animate no animation would end and call hide, so the door is hidden at once.
    if (!anim || renderers.empty()) return hide();
    // Every renderer's animation ends in the same hide; the first to finish hides the whole door
    // and repeats change nothing. That is about 0.05 + 0.2 = 0.25 s after the door was spent.
    for (vr::MeshRenderer* r : renderers)
        anim->ColorAnim(r, "_Color", vr::Color{0, 0, 0, 0}, fadeTime, hide);
}

ZRendererAnim* SelectDoor::rendererAnim() {
    if (!m_ZRendererAnim.get()) m_ZRendererAnim = gameObject()->addComponent<ZRendererAnim>();
    return m_ZRendererAnim.get();
}

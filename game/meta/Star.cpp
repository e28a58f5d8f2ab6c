/*
 * Shows or hides the star's icon and, for a shown star with a particle system, starts the burst
 * after a short delay.
 */
#include "game/meta/Star.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

VR_REGISTER_COMPONENT(Star);

void Star::Describe(vr::TypeBuilder<Star>& t) {
    t.field("starIcon", &Star::starIcon).method("PlayBurst", &Star::PlayBurst);
}

void Star::Init(bool showStar) {
    if (vr::SceneObject* icon = starIcon.get()) icon->setActive(showStar);
    // PlayBurst is scheduled by name, so this string must match the one in Describe.
    if (showStar && gameObject()->getComponentInChildren<vr::ParticleSystem>()) invoke("PlayBurst", particleDelay);
}

bool Star::shown() const {
    const vr::SceneObject* icon = starIcon.get();
    return icon && icon->activeSelf();
}

void Star::PlayBurst() {
    if (auto* burst = gameObject()->getComponentInChildren<vr::ParticleSystem>()) burst->play();
}

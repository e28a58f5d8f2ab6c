/*
 * Sums frame times until they reach lifeTime; zero or less ends the object on its first update.
 */
#include "game/anim/DelayDestroy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

VR_REGISTER_COMPONENT(DelayDestroy);

void DelayDestroy::update() {
    m_Elapsed += vr::Time::deltaTime();
    if (m_Elapsed >= lifeTime) gameObject()->destroy();
}

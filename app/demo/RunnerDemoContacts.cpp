/*
 * Tallies trigger entries, not exits, so entering the same object twice counts two; a layer's
 * first entry starts from zero.
 */
#include "app/demo/RunnerDemoContacts.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

VR_REGISTER_COMPONENT(RunnerDemoContacts);

void RunnerDemoContacts::onTriggerEnter(vr::Collider& other) {
    ++m_ByLayer[vr::Layers::layerToName(other.gameObject()->layer())];
}

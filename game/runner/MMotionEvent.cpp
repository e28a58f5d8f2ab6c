/*
 * Finds the player above an animated model on start and takes the model's throw event without
 * acting on it.
 */
#include "game/runner/MMotionEvent.h"

#include "engine/core/SceneObject.h"
#include "game/runner/PlayerEntity.h"

VR_REGISTER_COMPONENT(MMotionEvent);

void MMotionEvent::Describe(vr::TypeBuilder<MMotionEvent>& t) { t.method("OnThrow", &MMotionEvent::OnThrow); }

void MMotionEvent::start() { m_Player = gameObject()->getComponentInParent<PlayerEntity>(); }

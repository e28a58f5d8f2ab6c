#pragma once
#include "engine/core/Handle.h"
#include "game/battle/ViewEntity.h"
#include "game/runner/TrackSleeper.h"

class PlayerEntity;
class ZRendererAnim;
namespace vr {
class Collider;
class SceneObject;
} // namespace vr

// A door across the track. Doors come in pairs offering a choice: the first one the player
// runs through acts, once, and both fade away, so the other can no longer be taken.
class SelectDoor : public ViewEntity, public TrackSleeper {
    VR_COMPONENT(SelectDoor, ViewEntity)
public:
    static constexpr float fadeDelay = 0.05f;
    static constexpr float fadeTime = 0.2f;

    static void Describe(vr::TypeBuilder<SelectDoor>& t);
    void onTriggerEnter(vr::Collider& other) override;
    bool spent() const { return m_Spent; }

    vr::Handle<vr::SceneObject> idleFX, triggerFX;
    // The other door of the choice; may be empty for a door on its own.
    vr::Handle<SelectDoor> pairDoor;

protected:
    void start() override;
    // What the door does to the player who chose it.
    virtual void OnPlayer(PlayerEntity* player);
    // The health change it offers, shown on the door as the player's number (x 100).
    virtual float Value() const { return 0; }

private:
    void Spend();
    void PlayTriggerFX();
    void FadeOut();
    ZRendererAnim* rendererAnim();

    vr::Handle<ZRendererAnim> m_ZRendererAnim;
    bool m_Spent = false;
};

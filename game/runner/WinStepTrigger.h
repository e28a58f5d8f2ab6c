#pragma once
#include "engine/core/Handle.h"
#include "game/battle/ViewEntity.h"

class EndDoor;
class PlayerEntity;
class TestingAnim;
namespace vr {
class Collider;
class SceneObject;
} // namespace vr

// One finish step: its reward multiplier and the health needed to pass it. A clear pass opens
// its door; a narrow pass stops the player for its station's test; a fail ends the run as a
// win at this step's multiplier.
class WinStepTrigger : public ViewEntity {
    VR_COMPONENT(WinStepTrigger, ViewEntity)
public:
    // Health above the requirement by this much passes without a test.
    static constexpr float clearMargin = 0.1f;
    static constexpr float placeTime = 0.2f;

    static void Describe(vr::TypeBuilder<WinStepTrigger>& t);
    void onTriggerEnter(vr::Collider& other) override;
    void ShowHitFX();
    bool triggered() const { return m_Triggered; }

    int multi = 1;
    vr::Handle<vr::SceneObject> hitFX;
    vr::Handle<TestingAnim> testingAnim;
    vr::Handle<EndDoor> endDoor;
    float healthValueRequired = 0.1f;

protected:
    void start() override;

private:
    void ShowBanner();
    void ClearPass();
    void Test(PlayerEntity* player, bool passed);
    void StartTest(PlayerEntity* player, bool passed);
    void OnDoorStep(bool passed);
    void OnEndStep(PlayerEntity* player, bool passed);
    void Fail(PlayerEntity* player);
    void RecordPass() const;

    bool m_Triggered = false;
};

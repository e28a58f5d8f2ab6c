#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/ViewEntity.h"

class PlayerEntity;
class ZTransformAnim;

// A fitness test at a finish step. The step hands the player over; the station plays one pass
// or fail animation, says when the step's door may open (a pass only) and when the test is
// over, and puts the player back to idle for the step to decide what follows.
class TestingAnim : public ViewEntity {
    VR_ABSTRACT_COMPONENT(TestingAnim, ViewEntity)
public:
    // Values of the player's animator float "TestingType".
    static constexpr float TestAnimType_01_Win = 0.0f;
    static constexpr float TestAnimType_02_Win = 0.1f;
    static constexpr float TestAnimType_03_Win = 0.2f;
    static constexpr float TestAnimType_01_Fail = 0.5f;
    static constexpr float TestAnimType_02_Fail = 0.6f;
    static constexpr float TestAnimType_03_Fail = 0.7f;
    static constexpr const char* animType_param = "TestingType";
    static constexpr float sinkTime = 0.4f;

    static void Describe(vr::TypeBuilder<TestingAnim>& t);

    void OnTriggerPlayer(PlayerEntity* player, bool passed, std::function<void()> onCanOpenDoor,
                         std::function<void()> onEnd);
    void OnCanOpenDoor();
    // Once: the player back to idle, its station hooks cleared, then the step's end.
    void OnEnd();
    // The station sinks into the ground.
    virtual void Hide() = 0;

    bool passed() const { return m_Passed; }
    bool ended() const { return m_Ended; }
    bool started() const { return m_Started; }
    PlayerEntity* player() const;

    float openDoorDelayTime = 0.6f;
    float onEndDelayTime = 0.6f;

protected:
    void awake() override;
    void update() override;
    virtual void ShowPassAnim() = 0;
    virtual void ShowNotPassAnim() = 0;
    // Whether the player is held facing along the station while the test runs.
    virtual bool HoldsPlayer() const { return true; }

    // Runs a step of this station later, unless the station is gone by then.
    template <class T> void After(float delay, void (T::*step)()) {
        vr::Handle<T> self(static_cast<T*>(this));
        Later(delay, [self, step] {
            if (T* s = self.get()) (s->*step)();
        });
    }
    void SetTestingType(float type) const;
    void ResetPlayerRotation() const;
    void SinkTo(float depth);
    void PlaySound(const char* name, float volume) const;
    ZTransformAnim* transformAnim();

private:
    static void Later(float delay, std::function<void()> action);

    vr::Handle<PlayerEntity> m_Player;
    std::function<void()> m_OnCanOpenDoor, m_OnEnd;
    bool m_Passed = false;
    bool m_Ended = false;
    bool m_Started = false;
    vr::Handle<ZTransformAnim> m_ZTransformAnim;
};

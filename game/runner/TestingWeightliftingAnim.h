#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/runner/TestingAnim.h"

// The barbell: lifted into the hands by the model's lift event and dropped by its release
// event. A clip without those events would hang the test, so each step also comes on its own
// after `eventTimeout`.
class TestingWeightliftingAnim : public TestingAnim {
    VR_COMPONENT(TestingWeightliftingAnim, TestingAnim)
public:
    static constexpr float eventTimeout = 3.0f;
    static constexpr float barbellMass = 5.0f;
    static constexpr float dropImpulse = 2.0f;
    static constexpr float sinkDepth = -5.0f;

    static void Describe(vr::TypeBuilder<TestingWeightliftingAnim>& t);
    void Hide() override { SinkTo(sinkDepth); }
    bool lifted() const { return m_Lifted; }
    bool released() const { return m_Released; }

    vr::Handle<vr::Transform> weightTrans;

protected:
    void start() override;
    void ShowPassAnim() override;
    void ShowNotPassAnim() override;

private:
    void StartLift();
    void Lift();
    void Release();
    void LiftIfMissed();
    void ReleaseIfMissed();
    void AfterDrop();

    bool m_Lifted = false;
    bool m_Released = false;
};

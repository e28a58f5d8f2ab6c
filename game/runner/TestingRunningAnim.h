/*
 * Declares the treadmill station, a TestingAnim whose pass and fail sequences share the step that
 * places the player and differ in how the player leaves.
 */
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/runner/TestingAnim.h"

// The treadmill: a pass runs on it, a fail is thrown off its back.
class TestingRunningAnim : public TestingAnim {
    VR_COMPONENT(TestingRunningAnim, TestingAnim)
public:
    // These two are durations handed to MoveTo: the slide onto the marker, then the throw.
    static constexpr float placeTime = 0.2f;
    static constexpr float throwTime = 0.5f;
    static constexpr float sinkDepth = -8.0f;

    static void Describe(vr::TypeBuilder<TestingRunningAnim>& t);
    void Hide() override { SinkTo(sinkDepth); }

    vr::Handle<vr::Transform> runPos;

protected:
    void start() override;
    void ShowPassAnim() override;
    void ShowNotPassAnim() override;
    bool HoldsPlayer() const override { return false; }

private:
    void PlacePlayer();
    void FallDown();
    void EndAndHide();
};

/*
 * Runs a headless engine at a fixed 1/60 s per frame and reads the label that the FPS component
 * writes on the same object. Exact frame counts thus decide when a reading appears and what it
 * says.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/util/UiFPS.h"

namespace {

class UiFPSTest : public ::testing::Test {
protected:
    vr::Engine engine; // headless: 1/60 s a frame
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
};

TEST_F(UiFPSTest, ShowsTwiceTheFramesOfEachHalfSecond) {
    auto* o = vr::SceneObject::create("FPS");
    auto* label = o->addComponent<vr::Text>();
    o->addComponent<UiFPS>();
    // Set to 30 so that the check for 60 below proves the component changes the rate itself.
    vr::Time::setTargetFrameRate(30);
    // 29 frames are about 0.483 s; the 30th completes the half second.
    frames(29);
    EXPECT_EQ(label->text(), "") << "nothing before half a second";
    EXPECT_EQ(vr::Time::targetFrameRate(), 60);
    frames(1);
    EXPECT_EQ(label->text(), "60");
    frames(30);
    EXPECT_EQ(label->text(), "60");
}

TEST_F(UiFPSTest, LateReadoutCountsFromFrameZeroAndBadPeriodsDoNotDivideByZero) {
    frames(90);
    auto* o = vr::SceneObject::create("FPS");
    auto* label = o->addComponent<vr::Text>();
    auto* fps = o->addComponent<UiFPS>();
    fps->m_UpdateTime = 0; // a bad template value falls back to half a second
    frames(31); // the first frame only starts it
    EXPECT_EQ(label->text(), "240") << "(90 + 30) frames over half a second";
}

TEST_F(UiFPSTest, ALongerPeriodStillReadsFramesPerSecond) {
    auto* o = vr::SceneObject::create("FPS");
    auto* label = o->addComponent<vr::Text>();
    auto* fps = o->addComponent<UiFPS>();
    fps->m_UpdateTime = 1.f;
    frames(61);
    // Doubling the frame count whatever the period would give about 120 here.
    EXPECT_EQ(label->text(), "60");
}

} // namespace

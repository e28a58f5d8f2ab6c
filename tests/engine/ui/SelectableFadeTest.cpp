/*
 * Presses, releases, disables and hides a real Button and reads the red channel of its Image as
 * engine frames pass. The tint runs between white (1) and a pressed grey (0.4), so one number
 * tells how far a fade has got. pointer() injects an event and runs a frame itself, so the shade
 * read straight after it already holds one fade step, and the expected values count that frame.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"

using namespace vr;
using namespace vr::test;

namespace {

// Frames are 1/60 s; the default fade is 0.1 s, six frames.
class SelectableFadeTest : public UiFixture {
protected:
    SelectableFadeTest() {
        face = makeImage(root(), "Button", {0, 0}, {300, 120});
        button = face->gameObject()->addComponent<Button>();
        button->colors.normalColor = {1, 1, 1, 1};
        button->colors.pressedColor = {0.4f, 0.4f, 0.4f, 1};
    }
    // The button sits at the canvas centre, which is pixel (270, 480) of the fixture's 540x960
    // screen.
    static Vector2 centre() { return {270, 480}; }
    float shade() const { return face->tint().r; }

    Image* face = nullptr;
    Button* button = nullptr;
};

TEST_F(SelectableFadeTest, PressFadesOverTheDurationInUnscaledTime) {
    struct Case {
        float timeScale;
        float duration;
        std::vector<float> shades; // after the press frame and each one after it
    };
    const Case cases[] = {
        {1.f, 0.1f, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.4f}},
        {0.f, 0.1f, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.4f}}, // paused game, same buttons
        {1.f, 0.05f, {0.8f, 0.6f, 0.4f, 0.4f}},
        {1.f, 0.f, {0.4f, 0.4f}},
    };
    for (const Case& c : cases) {
        Time::setTimeScale(c.timeScale);
        button->colors.fadeDuration = c.duration;
        pointer(PointerPhase::Down, centre());
        // A press moves the shade by 0.6 in all: over 0.1 s that is 0.1 a frame, so the first
        // entry is 0.9; over 0.05 s it is three frames of 0.2.
        std::vector<float> seen{shade()};
        while (seen.size() < c.shades.size()) {
            engine.frame();
            seen.push_back(shade());
        }
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.shades[i], 1e-4f) << "scale " << c.timeScale << " duration " << c.duration << " frame " << i;
        // A zero duration makes the release land on 1 within its own frame, so the next case
        // starts from the normal shade.
        button->colors.fadeDuration = 0;
        pointer(PointerPhase::Up, centre());
        ASSERT_EQ(shade(), 1.f);
    }
    Time::setTimeScale(1.f);
}

TEST_F(SelectableFadeTest, ReleaseMidFadeTurnsBackFromTheShadeShown) {
    pointer(PointerPhase::Down, centre());
    engine.frame(); // 0.8 now
    pointer(PointerPhase::Up, centre());
    // From 0.8 back to 1 over a fresh 0.1 s: no jump to the pressed or the normal shade.
    EXPECT_NEAR(shade(), 0.8f + 0.2f / 6.f, 1e-4f);
    // The release ran the first of the six frames; these five finish the fade.
    for (int i = 0; i < 5; ++i) engine.frame();
    EXPECT_NEAR(shade(), 1.f, 1e-5f);
}

TEST_F(SelectableFadeTest, ShowsAtOnceWhenEnabledAndClearsWhenDisabled) {
    button->setInteractable(false);
    EXPECT_EQ(face->tint(), Color(1, 1, 1, 1)) << "turning disabled fades too";
    face->gameObject()->setActive(false);
    EXPECT_EQ(face->tint(), Color(1, 1, 1, 1)) << "a hidden button keeps no half-done fade";
    engine.frame();
    face->gameObject()->setActive(true);
    EXPECT_EQ(face->tint(), button->colors.disabledColor) << "no fade when it appears";
}

} // namespace

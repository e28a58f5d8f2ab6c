/*
 * Checks that a RaycastFilter on a graphic can turn down a pointer, which then goes on to the
 * graphic below or hits nothing.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/RaycastFilter.h"

using namespace vr;
using namespace vr::test;

namespace {

// Lets pointers through the left half of the screen.
class LeftHalfThrough : public Component, public RaycastFilter {
    VR_COMPONENT(LeftHalfThrough, Component)
public:
    int asked = 0;
    bool isRaycastLocationValid(Vector2 screen, const Camera*) override {
        ++asked;
        return screen.x >= 270;
    }
};

class RaycastFilterTest : public UiFixture {};

TEST_F(RaycastFilterTest, AFilterVetoesHitsOnItsGraphicOnly) {
    // At half a pixel per unit this spans pixels 20 to 520 across and 230 to 730 up, so (10, 10)
    // misses it.
    Image* below = makeImage(root(), "Below", {0, 0}, {1000, 1000});
    Image* mask = makeImage(root(), "Mask", {0, 0}, {1080, 1920});
    auto* filter = mask->gameObject()->addComponent<LeftHalfThrough>();

    EXPECT_EQ(EventSystem::raycast({100, 480}).graphic.get(), below);
    EXPECT_EQ(EventSystem::raycast({400, 480}).graphic.get(), mask);
    EXPECT_EQ(EventSystem::raycast({10, 10}).graphic.get(), nullptr); // only the mask was there
    // One call per raycast so far: Mask lies over Below and is met first.
    EXPECT_EQ(filter->asked, 3);

    filter->setEnabled(false); // a disabled filter is not asked
    EXPECT_EQ(EventSystem::raycast({100, 480}).graphic.get(), mask);
    EXPECT_EQ(filter->asked, 3);
}

} // namespace

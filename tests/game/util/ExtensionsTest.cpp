/*
 * Checks that placing a UI element by world position gives it the requested x and y with a local
 * depth of 10, and that a null target is accepted.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/util/Extensions.h"

namespace {

TEST(Extensions, SetUIPositionPlacesAtWorldPointAndDepthTen) {
    vr::Engine engine;
    auto* panel = vr::SceneObject::create("panel");
    panel->addComponent<vr::RectTransform>();
    // Moves the parent off the origin, so that mixing up local and world coordinates would show.
    panel->transform().setPosition({100, 50, 0});
    auto* label = vr::SceneObject::create("label", &panel->transform())->addComponent<vr::RectTransform>();

    Extensions::SetUIPosition(label, {130, 80, 3});
    const vr::Vector3 world = label->transform().position();
    EXPECT_FLOAT_EQ(world.x, 130.f);
    EXPECT_FLOAT_EQ(world.y, 80.f);
    EXPECT_FLOAT_EQ(label->anchoredPosition3D().z, 10.f);
    Extensions::SetUIPosition(nullptr, {0, 0, 0}); // no target, no harm
}

} // namespace

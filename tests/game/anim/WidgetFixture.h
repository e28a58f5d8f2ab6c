#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace vr::test {

// A headless engine past its first frame (1/60 s per frame), for widgets that animate over frames.
class WidgetTest : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override { engine.frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    static SceneObject* uiObject(const char* name, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::create(name, parent ? &parent->transform() : nullptr);
        o->addComponent<RectTransform>();
        return o;
    }
};

} // namespace vr::test

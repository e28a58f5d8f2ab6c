/*
 * Gives UI tests an engine without a window and the helpers to step time, open templates, probe
 * the screen and tap. The constructor points the asset root at VITALRUN_ASSETS, or at "assets" if
 * that is unset, before a test can load a template.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/res/ResourceManager.h"

namespace navtest {

// A headless engine on a 540 x 960 screen with the game's resource tree and an event system,
// for panels and overlays built from their templates.
class UiNavTest : public ::testing::Test {
protected:
    vr::Engine engine;
    vr::EventSystem* events = nullptr;

    explicit UiNavTest(float frameDelta = 1.f / 60.f) : engine(config(frameDelta)) {
        const char* root = std::getenv("VITALRUN_ASSETS");
        vr::AssetDatabase::instance().setRoot(root ? root : "assets");
        vr::Renderer::current().setHeadlessScreenSize(540, 960);
        events = vr::SceneObject::create("EventSystem")->addComponent<vr::EventSystem>();
        engine.frame();
    }
    static vr::EngineConfig config(float frameDelta) {
        vr::EngineConfig c;
        c.frameDelta = frameDelta;
        return c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the division
    // lands just below a whole number.
    void seconds(float s) { frames(int(s / engine.config().frameDelta + 0.5f)); }
    template <class T>
    T* open(const char* path, vr::Transform* parent = nullptr) {
        auto prefab = ResourceManager::LoadPrefab(path);
        EXPECT_TRUE(prefab) << path;
        // A failed load is recorded as a test failure and yields null, so the test goes on and
        // must check the result.
        vr::SceneObject* o = prefab ? prefab->instantiate(parent) : nullptr;
        return o ? o->getComponentInChildren<T, true>() : nullptr;
    }
    // The topmost object under a screen point, or null.
    static vr::SceneObject* hit(vr::Vector2 screen) {
        // Layout runs first, so objects created or moved since the last frame are hit where they
        // now are.
        vr::UiSystem::tryCurrent()->layout();
        return vr::EventSystem::raycast(screen).gameObject.get();
    }
    // Down and up are delivered in separate frames, so a tap advances time by two frames.
    void tap(vr::Vector2 at) {
        vr::PointerEvent e;
        e.id = 0;
        e.touch = true;
        e.position = at;
        events->injectPointer(e);
        engine.frame();
        e.phase = vr::PointerPhase::Up;
        events->injectPointer(e);
        engine.frame();
    }
};

} // namespace navtest

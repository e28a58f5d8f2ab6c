/*
 * Sets up a user interface that tests can drive without a window, and steps it one frame for each
 * pointer event. The constructor fixes the screen size before building the canvas, since
 * makeCanvas() places the canvas from the current screen size. Pointer positions are in screen
 * pixels but rect positions and sizes are in canvas units, half a pixel each at the starting size,
 * so a test converts between them itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace vr::test {

// A headless engine with a 540x960 screen, one scaled overlay canvas (1080x1920 units) and an
// event system; helpers to build rects and to press, move and lift pointers.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        if (const char* root = std::getenv("VITALRUN_ASSETS")) AssetDatabase::instance().setRoot(root);
        else AssetDatabase::instance().setRoot(VR_TEST_ASSETS);
        setScreen(540, 960);
        canvas = makeCanvas("Canvas", 0);
        events = SceneObject::create("EventSystem")->addComponent<EventSystem>();
    }

    void setScreen(int w, int h) {
        Renderer::current().setHeadlessScreenSize(w, h);
        // Lays out at once, so rects match the new size without waiting for a frame.
        UiSystem::tryCurrent()->layout();
    }

    Canvas* makeCanvas(const std::string& name, int order, float match = 0.f) {
        SceneObject* o = SceneObject::create(name);
        o->addComponent<RectTransform>();
        auto* scaler = o->addComponent<CanvasScaler>();
        // Both axes scale by 0.5 at 540x960, so `match` makes a difference only after setScreen()
        // changes the proportions.
        scaler->matchWidthOrHeight = match;
        auto* c = o->addComponent<Canvas>();
        c->sortingOrder = order;
        c->placeOnScreen(UiSystem::tryCurrent()->screenSize());
        return c;
    }

    static RectTransform* makeRect(SceneObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 position, Vector2 size, Vector2 pivot = Vector2(0.5f)) {
        SceneObject* o = SceneObject::create(name, &parent->transform());
        auto* r = o->addComponent<RectTransform>();
        r->setAnchors(anchorMin, anchorMax);
        r->setPivot(pivot);
        r->setSizeDelta(size);
        r->setAnchoredPosition(position);
        return r;
    }
    // A centred image of `size` at `position` (canvas units from the parent's centre).
    static Image* makeImage(SceneObject* parent, const std::string& name, Vector2 position, Vector2 size) {
        RectTransform* r = makeRect(parent, name, Vector2(0.5f), Vector2(0.5f), position, size);
        return r->gameObject()->addComponent<Image>();
    }
    SceneObject* root() const { return canvas->gameObject(); }

    // Pointer events in screen pixels, delivered by one engine frame each.
    void pointer(PointerPhase phase, Vector2 at, int id = 0) {
        PointerEvent e;
        e.id = id;
        e.phase = phase;
        e.position = at;
        // A negative id stands for a pointer that is not a touch.
        e.touch = id >= 0;
        events->injectPointer(e);
        // Time moves on too, so fades and other timed effects advance by a frame with each call.
        engine.frame();
    }
    void tap(Vector2 at, int id = 0) {
        pointer(PointerPhase::Down, at, id);
        pointer(PointerPhase::Up, at, id);
    }
    void drag(Vector2 from, Vector2 to, int steps = 5, int id = 0) {
        pointer(PointerPhase::Down, from, id);
        // The fraction runs from 1 / steps to 1, so with 5 steps the moves land at 20%, 40% and on
        // to `to` itself, where the pointer then lifts. The whole drag takes steps + 2 frames.
        for (int i = 1; i <= steps; ++i) pointer(PointerPhase::Move, from + (to - from) * (float(i) / steps), id);
        pointer(PointerPhase::Up, to, id);
    }

    Engine engine;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace vr::test

#pragma once
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/runner/JoyPad.h"
#include "game/runner/JoyPadEvent.h"

namespace runner_test {

// A 540 x 960 screen with an event system and a transparent touch pad over all of it, as the
// HUD lays it out; the pad's object carries its JoyPad and JoyPadEvent.
inline JoyPad* MakeScreenPad() {
    vr::Renderer::current().setHeadlessScreenSize(540, 960);
    vr::UiSystem::tryCurrent()->layout();
    vr::SceneObject::create("EventSystem")->addComponent<vr::EventSystem>();
    vr::SceneObject* canvas = vr::SceneObject::create("Canvas");
    canvas->addComponent<vr::RectTransform>();
    canvas->addComponent<vr::CanvasScaler>();
    canvas->addComponent<vr::Canvas>()->placeOnScreen(vr::UiSystem::tryCurrent()->screenSize());
    vr::SceneObject* area = vr::SceneObject::create("JoyPad", &canvas->transform());
    auto* rect = area->addComponent<vr::RectTransform>();
    rect->setAnchors({0, 0}, {1, 1});
    rect->setSizeDelta({0, 0});
    area->addComponent<vr::Image>()->setColor(vr::Color{1, 1, 1, 0});
    auto* pad = area->addComponent<JoyPad>();
    area->addComponent<JoyPadEvent>()->joyPad = pad;
    return pad;
}

} // namespace runner_test

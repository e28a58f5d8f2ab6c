/*
 * Declares the countdown component: Show is the way in, and Count and ShowWord play the sequence
 * on the text and animator handles.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace vr {
class Animator;
class Text;
} // namespace vr

// "Ready", then "Go!", with their sounds; the callback follows two seconds after the start.
class GameStartCountDown : public vr::Component {
    VR_COMPONENT(GameStartCountDown, vr::Component)
public:
    static constexpr float firstWait = 0.2f;
    static constexpr float step = 1.f;
    // Keep this above firstWait + step (1.2 s), because the last wait is the difference.
    static constexpr float totalTime = 2.f;
    static constexpr const char* showState = "Show";

    GameStartCountDown() = default;
    GameStartCountDown(const GameStartCountDown& other)
        : vr::Component(other), countText(other.countText), animator(other.animator) {}
    static void Describe(vr::TypeBuilder<GameStartCountDown>& t);

    vr::Handle<vr::Text> countText;
    vr::Handle<vr::Animator> animator;

    void Show(std::function<void()> onEnd);

private:
    // The callback is taken by value so that the coroutine owns it across its waits.
    vr::Routine Count(std::function<void()> onEnd);
    void ShowWord(const char* word, const char* sound, float volume);
};

#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace vr {
class SceneObject;
}

// The bot's one finger on the screen. It touches, drags and lifts through the UI event
// system, exactly as a real finger's events arrive, so whatever it touches (the touch pad,
// the start button) reacts as it would to a player.
class BotFinger {
public:
    // A touch id no mouse uses, and a real touch screen is unlikely to reach.
    static constexpr int pointerId = 9;

    // The first screen point, scanning outwards from the lower middle, whose topmost UI target
    // takes presses on an object accepted by `wants`; nothing when no such point exists.
    template <class Accept> static bool FindPoint(Accept&& wants, vr::Vector2& out);

    void Press(vr::Vector2 screen);
    void MoveBy(vr::Vector2 screenDelta);
    void Lift();

    bool down() const { return m_Down; }
    vr::Vector2 position() const { return m_Pos; }
    // What took the press, while the finger is down.
    vr::SceneObject* pressed() const;

    static vr::Vector2 ScreenSize();
    // What a press at a screen point reaches: the topmost UI target's press handler, or null.
    static vr::SceneObject* PressTargetAt(vr::Vector2 screen);

private:
    static void Send(vr::PointerPhase phase, vr::Vector2 at);

    bool m_Down = false;
    vr::Vector2 m_Pos{0.f};
    vr::Handle<vr::SceneObject> m_Pressed;
};

template <class Accept> bool BotFinger::FindPoint(Accept&& wants, vr::Vector2& out) {
    // A 9 x 16 grid over the screen, nearest the thumb's rest (the lower third) first.
    constexpr int cols = 9, rows = 16;
    const vr::Vector2 size = ScreenSize();
    const vr::Vector2 rest(size.x * 0.5f, size.y * 0.3f);
    float best = -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const vr::Vector2 p((c + 0.5f) * size.x / cols, (r + 0.5f) * size.y / rows);
            const float d = glm::dot(p - rest, p - rest);
            if (best >= 0 && d >= best) continue;
            vr::SceneObject* target = PressTargetAt(p);
            if (!target || !wants(*target)) continue;
            best = d;
            out = p;
        }
    return best >= 0;
}

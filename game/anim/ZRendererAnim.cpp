/*
 * Blends a colour over time by giving PlayAnim a target, ColorLerpFunc, a setter and a getter. The
 * renderer overload builds both accessors around a handle that is tested again on each call; the
 * other overload wraps the caller's own functions.
 */
#include "game/anim/ZRendererAnim.h"

#include <algorithm>

#include "game/util/GameDebug.h"
#include "engine/render/MeshRenderer.h"

VR_REGISTER_COMPONENT(ZRendererAnim);

using vr::Color;

Color ZRendererAnim::ColorLerpFunc(const Color& a, const Color& b, float value) {
    // Clamped so that a value of 1.2 gives b and not a colour beyond it.
    const float t = std::clamp(value, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

AnimRoutine ZRendererAnim::ColorAnim(vr::MeshRenderer* renderer, const std::string& propertyID, Color targetColor,
                                     float time, Callback onEnd) {
    const vr::Handle<vr::MeshRenderer> r(renderer);
    // Without a renderer the tween is still started, with empty accessors, so onEnd is still
    // handed on.
    if (!r) return PlayAnim<Color>(targetColor, time, ColorLerpFunc, {}, {}, std::move(onEnd));
    // Looked up once: the getter reuses the answer and returns a default Color instead of reading
    // a property the material lacks.
    const bool has = r->material().hasProperty(propertyID);
    if (!has) GameDebug::LogError("hasProperty:False");
    return PlayAnim<Color>(
        targetColor, time, ColorLerpFunc,
        [r, propertyID](const Color& c) {
            if (r) r->material().setColor(propertyID, c);
        },
        [r, propertyID, has] { return r && has ? r->material().getColor(propertyID) : Color{}; }, std::move(onEnd));
}

AnimRoutine ZRendererAnim::ColorAnim(SetColor setColorFunc, GetColor getColorFunc, Color targetColor, float time,
                                     Callback onEnd) {
    std::function<void(const Color&)> set;
    if (setColorFunc) set = [setColorFunc](const Color& c) { setColorFunc(c); };
    // Without a getter the blend starts from white.
    GetColor get = getColorFunc ? getColorFunc : [] { return Color{}; };
    return PlayAnim<Color>(targetColor, time, ColorLerpFunc, set, get, std::move(onEnd));
}

/*
 * Swings a colour back and forth as a chain of half-period tweens on a ZRendererAnim. Each Swing
 * waits a frame, starts one tween, and lets the tween's callback start the opposite Swing. Play
 * and Stop both raise the generation number, which ends links left over from an earlier chain.
 */
#include "game/anim/ColorPingPongAnim.h"

#include "engine/core/SceneObject.h"
#include "game/anim/ZRendererAnim.h"

// The stop flag, generation, renderer handle and colour functions are not copied, so a copy starts
// out stopped and gets its own in awake.
ColorPingPongAnim::ColorPingPongAnim(const ColorPingPongAnim& other)
    : Component(other), period(other.period), m_ForwardCurve(other.m_ForwardCurve),
      m_BackwardCurve(other.m_BackwardCurve), fromColor(other.fromColor), toColor(other.toColor),
      selfStart(other.selfStart) {}

void ColorPingPongAnim::Describe(vr::TypeBuilder<ColorPingPongAnim>& t) {
    t.field("period", &ColorPingPongAnim::period)
        .field("m_ForwardCurve", &ColorPingPongAnim::m_ForwardCurve)
        .field("m_BackwardCurve", &ColorPingPongAnim::m_BackwardCurve)
        .field("fromColor", &ColorPingPongAnim::fromColor)
        .field("toColor", &ColorPingPongAnim::toColor)
        .field("selfStart", &ColorPingPongAnim::selfStart);
}

void ColorPingPongAnim::awake() {
    mZRendererAnim = gameObject()->getComponent<ZRendererAnim>();
    if (!mZRendererAnim) mZRendererAnim = gameObject()->addComponent<ZRendererAnim>();
    m_SetColorFunc = SetColorFunc();
    m_GetColorFunc = GetColorFunc();
}

void ColorPingPongAnim::onEnable() {
    if (selfStart) Play();
}

void ColorPingPongAnim::onDisable() { Stop(); }

void ColorPingPongAnim::Play() {
    if (!mZRendererAnim) return;
    m_StopAnim = false;
    mZRendererAnim->setEnabled(true);
    startRoutine(Swing(true, ++m_Generation));
}

void ColorPingPongAnim::Stop() {
    m_StopAnim = true;
    ++m_Generation;
    stopAllRoutines();
    if (mZRendererAnim) {
        mZRendererAnim->StopAnim();
        mZRendererAnim->setEnabled(false);
    }
}

vr::Routine ColorPingPongAnim::Swing(bool forward, unsigned generation) {
    co_await vr::nextFrame();
    // A Stop or a newer Play may have come during the awaited frame.
    if (m_StopAnim || generation != m_Generation || !mZRendererAnim) co_return;
    mZRendererAnim->SetCurve(forward ? m_ForwardCurve : m_BackwardCurve);
    const vr::Handle<ColorPingPongAnim> self(this);
    // The callback can outlive this component, so it holds a handle instead of this. With period
    // 1, each direction takes 0.5 seconds.
    mZRendererAnim->ColorAnim(m_SetColorFunc, m_GetColorFunc, forward ? toColor : fromColor, period / 2,
                              [self, forward, generation] {
                                  ColorPingPongAnim* me = self.get();
                                  if (!me || me->m_StopAnim || generation != me->m_Generation) return;
                                  if (me->gameObject()->activeInHierarchy()) me->startRoutine(me->Swing(!forward, generation));
                              });
}

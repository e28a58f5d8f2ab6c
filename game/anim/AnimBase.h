#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "game/anim/ZUIAnimTools.h"

// A started tween: its routine and, when it has a callback, the flag that callback reads when
// its time comes. Empty when nothing was started.
struct AnimRoutine {
    vr::RoutineHandle routine;
    std::shared_ptr<bool> callbackPending;
    bool started = false;
    explicit operator bool() const { return started; }
};

// Tweens any value through a blend, a setter and a getter, eased by one response curve. Each
// tween is a routine on this component; its callback waits on the shared delay scheduler for
// `time` seconds of real time and fires even when the component is gone, unless StopAnim
// forgot it.
class AnimBase : public vr::Component {
    VR_COMPONENT(AnimBase, vr::Component)
public:
    using Callback = std::function<void()>;

    AnimBase() = default;
    AnimBase(const AnimBase& other) : Component(other), m_Curve(other.m_Curve) {}
    static void Describe(vr::TypeBuilder<AnimBase>& t);

    void SetCurve(const vr::AnimationCurve& curve) { m_Curve = curve; }
    const vr::AnimationCurve& curve() const { return m_Curve; }

    template <class T>
    AnimRoutine PlayAnim(T targetValue, float time, std::function<T(const T&, const T&, float)> lerpFunc,
                         std::function<void(const T&)> setCurValueAction, std::function<T()> getCurValueFunc,
                         Callback callback = {});
    // Stops the tween and forgets its pending callback.
    void StopAnim(AnimRoutine& routine);
    // Stops every tween; pending callbacks still fire.
    void StopAllAnim() { stopAllRoutines(); }
    size_t PendingCallbackCount() const { return m_CallBackCoroutines.size(); }

protected:
    template <class T>
    vr::Routine PlayAnimCoroutine(T targetValue, float time, std::function<T(const T&, const T&, float)> lerpFunc,
                                  std::function<void(const T&)> set, std::function<T()> get);

private:
    struct Pending {
        vr::RoutineHandle routine;
        std::shared_ptr<bool> flag;
    };
    bool Usable() const;
    void ScheduleCallback(float time, const std::shared_ptr<bool>& flag, Callback callback);
    void Forget(const std::shared_ptr<bool>& flag);

    vr::AnimationCurve m_Curve = vr::AnimationCurve::easeInOut();
    std::vector<Pending> m_CallBackCoroutines;
};

template <class T>
AnimRoutine AnimBase::PlayAnim(T targetValue, float time, std::function<T(const T&, const T&, float)> lerpFunc,
                               std::function<void(const T&)> setCurValueAction, std::function<T()> getCurValueFunc,
                               Callback callback) {
    if (!Usable()) return {};
    time = ZUIAnimTools::Duration(time);
    AnimRoutine r;
    r.started = true;
    r.routine = startRoutine(PlayAnimCoroutine<T>(std::move(targetValue), time, std::move(lerpFunc),
                                                  std::move(setCurValueAction), std::move(getCurValueFunc)));
    if (callback) {
        r.callbackPending = std::make_shared<bool>(true);
        m_CallBackCoroutines.push_back({r.routine, r.callbackPending});
        ScheduleCallback(time, r.callbackPending, std::move(callback));
    }
    return r;
}

template <class T>
vr::Routine AnimBase::PlayAnimCoroutine(T targetValue, float time, std::function<T(const T&, const T&, float)> lerpFunc,
                                        std::function<void(const T&)> set, std::function<T()> get) {
    if (!lerpFunc || !set || !get) co_return;
    time = ZUIAnimTools::Duration(time);
    float elapsed = 0;
    const T start = get();
    // A zero-length tween writes its target once and ends, even while time stands still.
    for (bool first = true; elapsed <= time && (first || time > 0); first = false) {
        elapsed += vr::Time::deltaTime();
        set(lerpFunc(start, targetValue, m_Curve.evaluate(ZUIAnimTools::Progress(elapsed, time))));
        co_await vr::nextFrame();
    }
}

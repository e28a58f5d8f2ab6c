/*
 * Ties each delayed callback to a shared flag that stays true while the callback is owed. Either
 * the delay running out or StopAnim clears the flag and drops the list entry, so the callback runs
 * at most once.
 */
#include "game/anim/AnimBase.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "game/util/DoActionDelay.h"

VR_REGISTER_COMPONENT(AnimBase);

void AnimBase::Describe(vr::TypeBuilder<AnimBase>& t) { t.field("m_Curve", &AnimBase::m_Curve); }

bool AnimBase::Usable() const { return alive() && !destroyed() && gameObject() && gameObject()->activeInHierarchy(); }

void AnimBase::ScheduleCallback(float time, const std::shared_ptr<bool>& flag, Callback callback) {
    const vr::Handle<AnimBase> self(this);
    DoActionDelay::DelayAction(time, [self, flag, callback = std::move(callback)] {
        if (!*flag) return;
        *flag = false;
        // A destroyed component skips only the bookkeeping; the callback below still runs.
        if (AnimBase* owner = self.get()) owner->Forget(flag);
        callback();
    });
}

void AnimBase::Forget(const std::shared_ptr<bool>& flag) {
    std::erase_if(m_CallBackCoroutines, [&](const Pending& p) { return p.flag == flag; });
}

void AnimBase::StopAnim(AnimRoutine& routine) {
    if (routine.callbackPending) {
        *routine.callbackPending = false;
        Forget(routine.callbackPending);
    }
    stopRoutine(routine.routine);
}

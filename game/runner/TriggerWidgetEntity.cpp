/*
 * Records a widget's outcome and passes it on: the state is set first, so the matching hook
 * already sees it, and the listener is called last. Leaving the result area sends a won widget
 * through the same path, which notifies the listener but runs no hook.
 */
#include "game/runner/TriggerWidgetEntity.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void TriggerWidgetEntity::SetResult(int state, const char* what) {
    vr::Log::info(gameObject()->name() + what);
    m_State = state;
    vr::Handle<TriggerWidgetEntity> self(this);
    if (state == State_Win)
        _OnWin();
    else if (state == State_Lose)
        _OnLose();
    // The outcome handlers may have removed the widget.
    if (TriggerWidgetEntity* w = self.get(); w && w->onWidgetResult) w->onWidgetResult(w);
}

void TriggerWidgetEntity::OnWin() { SetResult(State_Win, "  OnWin"); }

void TriggerWidgetEntity::OnLose() { SetResult(State_Lose, "  OnLose"); }

void TriggerWidgetEntity::OnExitResultCol() {
    // A lost widget is left as it is, so dead() stays true.
    if (m_State == State_Win) SetResult(State_Normal, "  OnNormal");
}

std::string TriggerWidgetEntity::GetStateName() const {
    switch (m_State) {
    case State_Disactive:
        return "Disactive";
    case State_Normal:
        return "Normal";
    case State_Win:
        return "Win";
    case State_Lose:
        return "Lose";
    default:
        return "Unknown";
    }
}

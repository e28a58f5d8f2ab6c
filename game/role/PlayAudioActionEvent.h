#pragma once
#include <string>

#include "game/role/ActionAudioParam.h"
#include "game/role/ActionEvent.h"

class ZRoleCtrl;

// Plays an action's sound once, at the role view, when the action passes the sound's time.
class PlayAudioActionEvent : public ActionEvent {
public:
    PlayAudioActionEvent(ZRoleCtrl* playerView, const ActionAudioParam& fxParam);

    const std::string& fxName() const { return m_FXName; }

private:
    std::string m_FXName;
};

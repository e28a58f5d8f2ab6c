#pragma once
#include <functional>
#include <string>

#include "game/role/ActionEvent.h"
#include "game/role/ActionFXParam.h"

namespace vr {
class SceneObject;
}
class ZRoleCtrl;

// Spawns an action's effect on the role view when the action passes the effect's time. The
// effect keeps its configured size in the world however the role is scaled.
class GenFXActionEvent : public ActionEvent {
public:
    using OnGenFX = std::function<void(vr::SceneObject*)>;

    GenFXActionEvent(ZRoleCtrl* playerView, const ActionFXParam& fxParam, OnGenFX onGenFX = {});

    const std::string& fxName() const { return m_FXName; }

private:
    std::string m_FXName;
};

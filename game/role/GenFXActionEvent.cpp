#include "game/role/GenFXActionEvent.h"

#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/res/ResourceManager.h"
#include "game/role/ZRoleCtrl.h"
#include "game/util/GameDebug.h"

namespace {
// What the action needs when it fires, shared by copies of the event.
struct Spawner {
    vr::Handle<ZRoleCtrl> view;
    ActionFXParam param;
    GenFXActionEvent::OnGenFX onGenFX;
    bool reportedMissing = false;

    void operator()() {
        ZRoleCtrl* rc = view.get();
        if (param.name.empty() || !rc) return;
        const auto path = ResourceManager::JoinName(ResourceManager::battleEffectPath, param.name);
        auto prefab = path ? ResourceManager::LoadPrefab(*path) : nullptr;
        if (!prefab) {
            // The action goes on without its effect; one report per event is enough.
            if (path && !reportedMissing) GameDebug::LogError("GenFXActionEvent: no effect " + *path);
            reportedMissing = true;
            return;
        }
        vr::Transform& parent = rc->transform();
        vr::SceneObject* fx = prefab->instantiate(&parent);
        vr::Transform& t = fx->transform();
        // The role's local point, set as the child's local position: the same place, and
        // still defined when a scale axis of the role is zero.
        t.setLocalPosition(param.position);
        t.setLocalEulerAngles(param.rotation);
        const vr::Vector3 world = parent.lossyScale();
        auto unit = [](float s) { return s == 0.f ? 1.f : s; };
        t.setLocalScale(param.scale / vr::Vector3(unit(world.x), unit(world.y), unit(world.z)));
        if (onGenFX) onGenFX(fx);
    }
};
} // namespace

GenFXActionEvent::GenFXActionEvent(ZRoleCtrl* playerView, const ActionFXParam& fxParam, OnGenFX onGenFX)
    : ActionEvent(fxParam.trrigerTime,
                  [s = std::make_shared<Spawner>(Spawner{playerView, fxParam, std::move(onGenFX)})] { (*s)(); }),
      m_FXName(fxParam.name) {}

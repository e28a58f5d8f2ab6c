#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/battle/ViewEntity.h"

// The finish effects: the ground hit of the hammer and the win celebration.
class WinObj : public ViewEntity {
    VR_COMPONENT(WinObj, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<WinObj>& t);

    void ShowHitFX();
    void ShowWinFX(vr::Vector3 pos);
    // An effect moved to `pos`, shown and played; nothing without one.
    static void ShowAt(vr::SceneObject* fx, vr::Vector3 pos);

    vr::Handle<vr::Transform> winPos;
    vr::Handle<vr::SceneObject> winFx;
    vr::Handle<vr::SceneObject> hitGroundFx;

protected:
    void start() override;
};

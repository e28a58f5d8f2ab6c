#pragma once
#include "engine/core/Handle.h"
#include "game/battle/ViewEntity.h"

namespace vr {
class Animator;
}

// The door of a finish step; it swings open for a player who passed.
class EndDoor : public ViewEntity {
    VR_COMPONENT(EndDoor, ViewEntity)
public:
    static void Describe(vr::TypeBuilder<EndDoor>& t);

    void Open();
    void Close() {}
    bool opened() const { return m_Opened; }

    vr::Handle<vr::Animator> doorAnim;

protected:
    void awake() override;

private:
    bool m_Opened = false;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PlayerEntity;

// A model's throw event; the throw itself is shown by the animation alone.
class MMotionEvent : public vr::Component {
    VR_COMPONENT(MMotionEvent, vr::Component)
public:
    static void Describe(vr::TypeBuilder<MMotionEvent>& t);
    void OnThrow() {}
    PlayerEntity* player() const { return m_Player.get(); }

protected:
    void start() override;

private:
    vr::Handle<PlayerEntity> m_Player;
};

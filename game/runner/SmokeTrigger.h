#pragma once
#include "engine/core/Handle.h"
#include "game/battle/ViewEntity.h"

namespace vr {
class Collider;
class SceneObject;
} // namespace vr

// A dust puff where something lands on the ground, at most one per interval.
class SmokeTrigger : public ViewEntity {
    VR_COMPONENT(SmokeTrigger, ViewEntity)
public:
    static constexpr float interval = 0.3f;
    static constexpr float lifeTime = 3.0f;
    static inline const vr::Vector3 offset{0, 0.25f, 0.5f};

    static void Describe(vr::TypeBuilder<SmokeTrigger>& t);
    void onTriggerEnter(vr::Collider& other) override;

    vr::Handle<vr::SceneObject> fxpref;

protected:
    void start() override;

private:
    float m_LastPlayFXTime = -1e9f;
};

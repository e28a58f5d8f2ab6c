#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "game/battle/ViewEntity.h"

namespace vr {
class Collider;
class Template;
} // namespace vr

// Splashes where the player runs into a puddle and where it leaves it.
class WaterEffectControl : public ViewEntity {
    VR_COMPONENT(WaterEffectControl, ViewEntity)
public:
    static constexpr float enterLife = 0.8f;
    static constexpr float exitLife = 1.2f;

    static void Describe(vr::TypeBuilder<WaterEffectControl>& t);
    void onTriggerEnter(vr::Collider& other) override;
    void onTriggerExit(vr::Collider& other) override;

    std::shared_ptr<vr::Template> water_effect;

private:
    void Splash(vr::Vector3 position, vr::Quaternion rotation, float life) const;
};

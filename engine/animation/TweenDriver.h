#pragma once
#include <memory>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Component.h"

namespace vr {

// Steps every tween once per frame. Lives on a hidden object that survives scene loads,
// created on first use in each engine.
class TweenDriver : public Component {
    VR_COMPONENT(TweenDriver, vr::Component)
public:
    TweenDriver() = default;
    TweenDriver(const TweenDriver& other) : Component(other) {}

    static TweenDriver& instance();

    // A playing tween; its first step comes with the driver's next update.
    std::shared_ptr<Tween> play(float duration, std::function<void(float eased)> onUpdate);
    // Kills every tween on `target` (without completing them); returns how many.
    int killTweensOf(const Object* target);
    size_t activeCount() const;

protected:
    void update() override;

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

} // namespace vr

/*
 * Keeps the tweens in one shared list and steps each of them on every update() of a hidden
 * component. play() adds to the list and hands the caller a shared pointer; killing only marks a
 * tween, and the next update() drops it.
 */
#include "engine/animation/TweenDriver.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace vr {

VR_REGISTER_COMPONENT(TweenDriver);

// The host is created on first use, and again if the handle finds the driver gone.
TweenDriver& TweenDriver::instance() {
    static Handle<TweenDriver> driver;
    if (!driver) {
        SceneObject* host = SceneObject::create("TweenDriver");
        host->setPersistent(true);
        host->setHidden(true);
        driver = host->addComponent<TweenDriver>();
    }
    return *driver;
}

std::shared_ptr<Tween> TweenDriver::play(float duration, std::function<void(float)> onUpdate) {
    auto tween = std::make_shared<Tween>(duration, std::move(onUpdate));
    tweens_.push_back(tween);
    return tween;
}

int TweenDriver::killTweensOf(const Object* target) {
    int killed = 0;
    for (auto& t : tweens_)
        if (t->active() && t->targets(target)) {
            t->kill();
            ++killed;
        }
    return killed;
}

size_t TweenDriver::activeCount() const {
    // Killed tweens stay listed until the next update(), so the list's size would count too many.
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->active(); }));
}

void TweenDriver::update() {
    // Tweens started by a callback wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        auto tween = tweens_[i]; // a callback may start tweens and grow the list
        tween->step(Time::deltaTime(), Time::unscaledDeltaTime());
    }
    // Removal waits until after the loop so that indices stay valid while callbacks run.
    std::erase_if(tweens_, [](auto& t) { return !t->active(); });
}

} // namespace vr

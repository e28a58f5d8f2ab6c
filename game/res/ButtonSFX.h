#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace vr {
class Button;
class Toggle;
} // namespace vr

// Gives the button or toggle on its object a click sound and locks it for half a second
// against repeated presses.
class ButtonSFX : public vr::Component {
    VR_COMPONENT(ButtonSFX, vr::Component)

public:
    static constexpr float Interval = 0.5f;
    static void Describe(vr::TypeBuilder<ButtonSFX>& t);

    ButtonSFX() = default;
    ButtonSFX(const ButtonSFX& other) : vr::Component(other), clip(other.clip) {}

    const std::shared_ptr<vr::AudioClip>& publicClip() const { return clip; }
    void publicClip(std::shared_ptr<vr::AudioClip> c) { clip = std::move(c); }
    bool InBlock = false;

    void OnReset();

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void Press();
    // Real time, so a paused game (time scale 0) does not leave its buttons locked.
    vr::Routine ResetLater();

    std::shared_ptr<vr::AudioClip> clip;
    vr::Handle<vr::Button> m_Button;
    vr::Handle<vr::Toggle> m_Toggle;
    int m_ClickListener = 0;
    int m_ToggleListener = 0;
};

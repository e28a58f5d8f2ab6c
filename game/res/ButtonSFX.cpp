/*
 * Plays a clip on each press of a button or toggle and blocks further presses for a short time.
 * start hooks Press to the widget; Press disables it, starts the timed ResetLater and plays the
 * clip, and OnReset enables it again. InBlock records a running lock, so onEnable can release one
 * whose routine was cut off.
 */
#include "game/res/ButtonSFX.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/res/Audio.h"
#include "game/res/AudioController.h"
#include "game/res/ResourceManager.h"

VR_REGISTER_COMPONENT(ButtonSFX);

void ButtonSFX::Describe(vr::TypeBuilder<ButtonSFX>& t) {
    t.field("clip", &ButtonSFX::clip);
    t.method("OnReset", &ButtonSFX::OnReset);
}

void ButtonSFX::awake() {
    // A clip that is already set is kept; only an empty field gets the common click.
    if (!clip) clip = ResourceManager::LoadUIAudio(Audio::btn_common);
}

void ButtonSFX::start() {
    // The listeners hold a handle instead of the raw pointer, so a call after this component is
    // gone does nothing.
    const vr::Handle<ButtonSFX> self(this);
    if (auto* button = gameObject()->getComponentDerived<vr::Button>()) {
        m_Button = button;
        m_ClickListener = button->onClick.addListener([self] {
            if (ButtonSFX* s = self.get()) s->Press();
        });
    }
    if (auto* toggle = gameObject()->getComponentDerived<vr::Toggle>()) {
        m_Toggle = toggle;
        m_ToggleListener = toggle->onValueChanged.addListener([self](bool isOn) {
            // Only switching on counts: when one toggle goes off as another goes on, one sound
            // plays, not two.
            if (ButtonSFX* s = self.get(); s && isOn) s->Press();
        });
    }
}

void ButtonSFX::Press() {
    InBlock = true;
    if (vr::Button* b = m_Button.get()) b->setInteractable(false);
    if (vr::Toggle* t = m_Toggle.get()) t->setInteractable(false);
    startRoutine(ResetLater());
    if (AudioController* player = AudioController::instance()) player->Play(clip);
}

vr::Routine ButtonSFX::ResetLater() {
    co_await vr::realSeconds(Interval);
    OnReset();
}

void ButtonSFX::OnReset() {
    InBlock = false;
    if (vr::Button* b = m_Button.get()) b->setInteractable(true);
    if (vr::Toggle* t = m_Toggle.get()) t->setInteractable(true);
}

// Hidden during the lock (its routine died with the deactivation): usable again at once.
void ButtonSFX::onEnable() {
    if (InBlock) OnReset();
}

void ButtonSFX::onDestroy() {
    if (vr::Button* b = m_Button.get()) b->onClick.removeListener(m_ClickListener);
    if (vr::Toggle* t = m_Toggle.get()) t->onValueChanged.removeListener(m_ToggleListener);
}

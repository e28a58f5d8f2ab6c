/*
 * Adds an injured state to the property bar: SetValue enters or leaves it and starts or stops
 * Alternate, ShowMax chooses the text and colour, and update runs the wound time down.
 */
#include "game/battle/HpShow.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/util/Localization.h"

VR_REGISTER_COMPONENT(HpShow);

void HpShow::SetValue(int value, int maxValue) {
    const bool wasInjured = m_Injured;
    // The colour is saved only while not injured; otherwise the red would be kept as the colour to
    // restore.
    if (!wasInjured && maxText) m_MaxColor = maxText->color();
    m_Injured = value <= 0;
    // The flag is already set here, so a ShowMax during the base call sees the new state.
    PropertyShow::SetValue(value, maxValue);
    // Only the change to injured starts the routine, so repeated calls at 0 do not stack several.
    if (m_Injured && !wasInjured && gameObject()->activeInHierarchy()) startRoutine(Alternate());
    if (!m_Injured && wasInjured) stopAllRoutines();
}

void HpShow::ShowMax() {
    vr::Text* text = maxText.get();
    if (!m_Injured || !text) {
        if (text) text->setColor(m_MaxColor);
        PropertyShow::ShowMax();
        return;
    }
    text->setText(Localization::instance().GetValue(injuredKey));
    text->setColor(injuredColor);
}

void HpShow::update() {
    if (m_Injured && woundTime > 0) woundTime = std::max(0.f, woundTime - vr::Time::deltaTime());
}

vr::Routine HpShow::Alternate() {
    bool countdown = false;
    while (m_Injured) {
        co_await vr::seconds(alternateTime);
        vr::Text* text = maxText.get();
        if (!text) co_return;
        auto* tools = gameObject()->getComponent<ZUIAnimTools>();
        if (!tools) tools = gameObject()->addComponent<ZUIAnimTools>();
        tools->UIAlpha(&text->transform(), 0.f, fadeTime);
        co_await vr::seconds(fadeTime);
        countdown = !countdown;
        // Rounded up, so 2.1 s left reads "3s" and "0s" appears only when the time is used up.
        if (countdown) text->setText(std::to_string(int(std::ceil(std::max(0.f, woundTime)))) + "s");
        else ShowMax();
        tools->UIAlpha(&text->transform(), 1.f, fadeTime);
    }
}

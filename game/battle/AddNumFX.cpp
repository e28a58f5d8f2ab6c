/*
 * Show() writes the signed number, colours it, plays the sound and leaves the rest to the Play
 * routine, which fades the label through a ZUIAnimTools on the same object, added when missing.
 */
#include "game/battle/AddNumFX.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/anim/ZUIAnimTools.h"
#include "game/res/AudioController.h"

VR_REGISTER_COMPONENT(AddNumFX);

void AddNumFX::Describe(vr::TypeBuilder<AddNumFX>& t) {
    t.field("numText", &AddNumFX::numText).field("addColor", &AddNumFX::addColor).field("reduceColor", &AddNumFX::reduceColor);
}

// Widened to 64 bits first, since the magnitude of the smallest int does not fit an int. 0 gives
// "+0".
std::string AddNumFX::Label(int num) { return (num < 0 ? "-" : "+") + std::to_string(std::abs(int64_t(num))); }

void AddNumFX::Show(int num, float showTime) {
    if (!numText) numText = gameObject()->getComponentInChildren<vr::Text>(true);
    vr::Text* text = numText.get();
    if (!text) return;
    text->setText(Label(num));
    text->setColor(num < 0 ? reduceColor : addColor);
    if (AudioController* audio = AudioController::instance()) audio->PlayUISound(sound, 1.f);
    gameObject()->setActive(true);
    startRoutine(Play(showTime));
}

vr::Routine AddNumFX::Play(float showTime) {
    auto* tools = gameObject()->getComponent<ZUIAnimTools>();
    if (!tools) tools = gameObject()->addComponent<ZUIAnimTools>();
    // Starts from invisible, so the fade-in has its full range.
    tools->SetImgTxtAlpha(&transform(), 0);
    tools->UIAlpha(&transform(), 1.f, fadeTime);
    // The wait includes the fade-in: a showTime of 1 waits 1.2 seconds.
    co_await vr::seconds(fadeTime + showTime);
    tools->UIAlpha(&transform(), 0.f, fadeTime);
}

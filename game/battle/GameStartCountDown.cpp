/*
 * Runs the start countdown as one coroutine: Show activates the object and starts Count, which
 * puts up each word through ShowWord, waits between them and calls the callback last.
 */
#include "game/battle/GameStartCountDown.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/res/Audio.h"
#include "game/res/AudioController.h"

VR_REGISTER_COMPONENT(GameStartCountDown);

void GameStartCountDown::Describe(vr::TypeBuilder<GameStartCountDown>& t) {
    t.field("countText", &GameStartCountDown::countText).field("animator", &GameStartCountDown::animator);
}

void GameStartCountDown::Show(std::function<void()> onEnd) {
    gameObject()->setActive(true);
    // A repeated Show drops the count still running, so the earlier callback is not called as
    // well.
    stopAllRoutines();
    startRoutine(Count(std::move(onEnd)));
}

void GameStartCountDown::ShowWord(const char* word, const char* sound, float volume) {
    if (vr::Text* text = countText.get()) text->setText(word);
    if (sound)
        if (AudioController* audio = AudioController::instance()) audio->PlayUISound(sound, volume);
    if (vr::Animator* anim = animator.get(); anim && anim->controller()) anim->play(showState);
}

vr::Routine GameStartCountDown::Count(std::function<void()> onEnd) {
    ShowWord("Ready", nullptr, 0);
    co_await vr::seconds(firstWait);
    ShowWord("Ready", Audio::sound_count_down, 1.5f);
    co_await vr::seconds(step);
    ShowWord("Go!", Audio::sound_go, 2.f);
    // The wait is what remains of the total, 2 - 0.2 - 1 = 0.8 s, so changing an earlier wait
    // leaves the callback's time alone.
    co_await vr::seconds(totalTime - firstWait - step);
    if (onEnd) onEnd();
}

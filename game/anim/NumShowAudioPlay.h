#pragma once
#include "game/res/LoopAudioPlayer.h"

// The counting sound of the number widgets: "sound_grow_ui", looped through the audio player.
class NumShowAudioPlay : public LoopAudioPlayer {};

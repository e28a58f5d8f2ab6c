/*
 * Registers the recording game as an engine component, once, outside its header.
 */
#include "tests/game/shell/RecordingGame.h"

VR_REGISTER_COMPONENT(RecordingGame);

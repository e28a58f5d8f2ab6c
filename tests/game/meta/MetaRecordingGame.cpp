// The shell's recording game, for the meta screens' tests.
#include "tests/game/shell/RecordingGame.h"

VR_REGISTER_COMPONENT(RecordingGame);

/*
 * Registers the component whose flag decides how long the splash waits.
 */
#include "game/shell/ReviewCtrl.h"

VR_REGISTER_COMPONENT(ReviewCtrl);

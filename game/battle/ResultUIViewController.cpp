/*
 * Registers the result display, whose behaviour is defined in its header.
 */
#include "game/battle/ResultUIViewController.h"

VR_REGISTER_COMPONENT(ResultUIViewController);

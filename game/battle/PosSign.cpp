/*
 * Registers a marker component that adds no data or behaviour.
 */
#include "game/battle/PosSign.h"

VR_REGISTER_COMPONENT(PosSign);

/*
 * Registers the level list display with the engine and adds no behaviour.
 */
#include "game/battle/MapListDisplayController.h"

VR_REGISTER_COMPONENT(MapListDisplayController);

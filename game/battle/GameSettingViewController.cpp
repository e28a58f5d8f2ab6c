/*
 * Registers the settings display with the engine and adds no behaviour.
 */
#include "game/battle/GameSettingViewController.h"

VR_REGISTER_COMPONENT(GameSettingViewController);

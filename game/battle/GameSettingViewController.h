#pragma once
#include "game/nav/ViewController.h"

// The settings display opened from the battle HUD; the settings screen proper builds on it.
class GameSettingViewController : public ViewController {
    VR_COMPONENT(GameSettingViewController, ViewController)
};

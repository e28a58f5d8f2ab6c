#pragma once
#include "game/battle/BattleUIViewController.h"

// The demo's HUD display: the battle base's HUD on the demo's template.
class BattleHudDemoUI : public BattleUIViewController {
    VR_COMPONENT(BattleHudDemoUI, BattleUIViewController)
public:
    static constexpr const char* templatePath = "Demo/BattleHudUI";

protected:
    const char* HudTemplatePath() const override { return templatePath; }
};

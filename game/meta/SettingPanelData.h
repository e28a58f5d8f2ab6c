#pragma once
#include "game/util/LanguageType.h"

// What the settings panel shows.
struct SettingPanelData {
    bool musicOn = false;
    bool soundOn = true;
    bool vibrationOn = true;
    bool TestingMode = false;
    LanguageType languageType = LanguageType::EN;
};

/*
 * SettingPanel finds this interface by a dynamic_cast of its controller, so the controller class
 * must implement it to receive changes.
 */
#pragma once
#include "game/util/LanguageType.h"

// What the settings panel's switches reach.
class UISettingListener {
public:
    virtual ~UISettingListener() = default;
    virtual void OnMusicToggle(bool isOn) = 0;
    virtual void OnSoundToggle(bool isOn) = 0;
    virtual void OnVibrationToggle(bool isOn) = 0;
    virtual void OnLanguageType(LanguageType type) = 0;
    virtual void OnTestMode(bool isOn) = 0;
};

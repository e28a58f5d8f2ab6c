#pragma once

// Receives the music and sound-effect switches of the game settings.
class IAudioSetting {
public:
    virtual ~IAudioSetting() = default;
    virtual void SetMusic(bool musicOn) = 0;
    virtual void SetSound(bool soundOn) = 0;
};

#pragma once
#include <string>
#include <string_view>

// Shared secrets live in settings, not in code: the AES key of the version document comes
// from the environment variable VITALRUN_GAME_VERSION_AES_KEY when set, else from the member
// "GameVersionAESKey" of the text resource "Data/Shared/SharedConfig".
class SharedConfig {
public:
    // Empty (and an error logged) when neither setting holds a 32-character key.
    static std::string GameVersionAESKey();
    // A text member of the shared configuration; empty when it is missing or not a text.
    static std::string Text(std::string_view key);
};

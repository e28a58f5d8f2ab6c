#pragma once
#include <cstdint>
#include <string>

// What the executable was started with, for the game code that acts on it (the level to open, the
// bot, fixed advert answers). main fills it before the first scene loads; tests set what they need.
struct LaunchOptions {
    bool headless = false;
    bool autoplay = false;
    bool autoplayIdle = false;        // the bot starts levels but never steers
    bool autoplayBad = false;         // the bot goes for bad items and the worse door
    long long frames = -1;            // -1: no frame limit was given
    int level = -1;                   // -1: the stored progress decides
    uint32_t seed = 0;
    std::string adOutcome = "reward"; // reward | skip | fail | nofill | silent
    int windowWidth = 0;              // 0: the default portrait window
    int windowHeight = 0;

    static LaunchOptions& instance();
};

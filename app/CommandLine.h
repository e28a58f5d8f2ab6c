#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The executable's flags (see README).
struct CommandLine {
    bool headless = false;
    long long frames = -1; // -1: until quit
    std::string scene;
    int level = -1;
    bool autoplay = false;
    bool autoplayIdle = false; // the bot starts the level and never steers
    bool autoplayBad = false;  // the bot takes bad items and the worse door
    uint32_t seed = 0;
    std::string dataDir;
    std::string screenshot;
    std::string adOutcome = "reward"; // reward | skip | fail | nofill | silent
    int windowWidth = 0;              // --window WxH; 0: the default
    int windowHeight = 0;
    bool help = false;
    bool version = false;

    // One flag as --help explains it.
    struct Flag {
        const char* name;
        const char* value; // what follows the flag; empty for a switch
        const char* help;
    };
    static std::span<const Flag> flags();

    // Nothing (with `error` set) on an unknown flag or a bad value.
    static std::optional<CommandLine> parse(int argc, char** argv, std::string& error);
    // Every flag, one line each.
    static std::string usage();
};

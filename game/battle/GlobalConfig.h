#pragma once

// Switches that hold for the whole run.
class GlobalConfig {
public:
    // Capture a screenshot every 60th frame while a battle is undecided.
    static inline bool AutoScreenShop = false;
};

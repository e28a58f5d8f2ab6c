#include <iostream>

#include "engine/core/Engine.h"

int main() {
    vr::Engine engine;
    engine.frame();
    std::cout << nlohmann::json{{"frames", vr::Time::frameCount()}}.dump() << "\n";
}

#pragma once
// A `.sprite` description written to a file and loaded as the game loads one: the sprite (null when
// the description is refused) and how many errors the load logged.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/ui/Sprite.h"
#include "tests/support/LogCapture.h"

namespace ui_test {

struct LoadedSprite {
    std::shared_ptr<vr::Sprite> sprite;
    std::size_t errors = 0;
};

inline LoadedSprite LoadDescription(const std::string& json, const std::string& resourcePath) {
    const auto dir = std::filesystem::temp_directory_path() / ("vr_sprite_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "described.sprite";
    std::ofstream(file) << json;
    vr::test::LogCapture log;
    LoadedSprite loaded{vr::Sprite::loadFile(file, resourcePath), 0};
    loaded.errors = log.errors().size();
    std::filesystem::remove_all(dir);
    return loaded;
}

} // namespace ui_test

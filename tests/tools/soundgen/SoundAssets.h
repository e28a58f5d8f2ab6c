#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/soundgen/Pcm.h"

// The committed outputs of soundgen, found through the recipe tables.
namespace soundtest {

std::filesystem::path assetsRoot();
std::filesystem::path fileOf(const std::string& recipePath);
std::vector<uint8_t> readBytes(const std::filesystem::path& file);
std::vector<std::string> effectPaths();
std::vector<std::string> musicPaths();
// The committed file decoded, once per run; null when it is missing or not soundgen's format.
const Pcm* committed(const std::string& recipePath);

} // namespace soundtest

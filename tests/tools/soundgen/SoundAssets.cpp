/*
 * Maps recipe paths to files under the assets root and loads them for the tests. The path lists
 * come straight from the generator's tables, so a new recipe is picked up without a change here.
 */
#include "tests/tools/soundgen/SoundAssets.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "tools/soundgen/Sounds.h"

namespace soundtest {
namespace {
std::vector<std::string> pathsOf(const std::vector<soundgen::Recipe>& table) {
    std::vector<std::string> paths;
    for (const auto& r : table)
        paths.emplace_back(r.path);
    return paths;
}
} // namespace

std::filesystem::path assetsRoot() {
    // Without the variable the root is relative to the working directory.
    const char* root = std::getenv("VITALRUN_ASSETS");
    return root ? root : "assets";
}

std::filesystem::path fileOf(const std::string& recipePath) { return assetsRoot() / (recipePath + ".wav"); }

// A file that cannot be opened yields an empty vector, which Pcm::decode rejects as too short.
std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> effectPaths() { return pathsOf(soundgen::effectRecipes()); }
std::vector<std::string> musicPaths() { return pathsOf(soundgen::musicRecipes()); }

const Pcm* committed(const std::string& recipePath) {
    // Failed decodes are cached too, as empty optionals. Map entries do not move on insertion, so
    // pointers handed out earlier stay valid.
    static std::map<std::string, std::optional<Pcm>> cache;
    auto it = cache.find(recipePath);
    if (it == cache.end()) it = cache.emplace(recipePath, Pcm::decode(readBytes(fileOf(recipePath)))).first;
    return it->second ? &*it->second : nullptr;
}

} // namespace soundtest

// soundgen: synthesises every sound effect and music loop of the game into the resource tree.
// Usage: soundgen <assets dir>. The output is the same on every run.
#include <cstdio>
#include <filesystem>

#include "Sounds.h"
#include "Wav.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <assets dir>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    int failed = 0;
    for (const auto* table : {&soundgen::effectRecipes(), &soundgen::musicRecipes()})
        for (const auto& r : *table)
            if (!soundgen::writeWav(root / (std::string(r.path) + ".wav"), r.make())) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", r.path);
                ++failed;
            }
    return failed ? 1 : 0;
}

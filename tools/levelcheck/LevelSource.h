#pragma once
#include <filesystem>
#include <optional>
#include <vector>

// The two files of one level: its scene template and its map file, either of which may be
// missing. `id` is the map id the file names carry.
struct LevelSource {
    int id = 0;
    std::filesystem::path templateFile;
    std::filesystem::path mapFile;
    // Further files whose names carry the same id ("3.prefab" beside "03.prefab").
    std::vector<std::filesystem::path> sameId;

    // Levels below `path`: an assets tree (its level and map folders), any other folder
    // (searched through for level templates and map files, paired by id), or one file (with
    // its partner from the same assets tree when there is one). Sorted by id.
    static std::vector<LevelSource> Find(const std::filesystem::path& path);
    // The assets tree `path` is, or holds the file `path` names; nothing otherwise.
    static std::optional<std::filesystem::path> AssetsTree(const std::filesystem::path& path);
};

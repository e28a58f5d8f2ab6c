// levelcheck [MAP_OR_DIR]: checks the runner levels below an assets tree or folder, or one
// level or map file, and prints each level's findings. Exit 0 when all are clean.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "tools/levelcheck/LevelChecker.h"

// Turns the findings into text and an exit code: 0 for help or no findings, 1 for findings or no
// levels, 2 for too many arguments or a path that can't be found.
int main(int argc, char** argv) {
    const std::string arg = argc > 1 ? argv[1] : "";
    if (arg == "--help" || arg == "-h" || argc > 2) {
        std::cout << "usage: levelcheck [MAP_OR_DIR]\n"
                     "  Checks every level (scene template and map file) below an assets tree or a folder,\n"
                     "  or the one level a .prefab or .bytes file belongs to (default: the game's assets).\n"
                     "  Prints each finding as file#pointer: message. Exit 0 when clean, 1 with findings.\n";
        return argc > 2 ? 2 : 0;
    }
    // An empty argument counts as none and selects the asset database's root.
    const std::filesystem::path path = arg.empty() ? vr::AssetDatabase::instance().root() : std::filesystem::path(arg);
    std::error_code ec;
    // With an error code passed in, a failed lookup returns false instead of throwing, so it ends
    // in the same message.
    if (!std::filesystem::exists(path, ec)) {
        std::cerr << "levelcheck: " << path.string() << ": no such file or folder\n";
        return 2;
    }
    const auto reports = LevelChecker::CheckPath(path);
    // Finding no levels is not a success, so a wrong folder can't pass for a clean one.
    if (reports.empty()) {
        std::cout << path.string() << ": no levels found\n";
        return 1;
    }
    size_t findings = 0;
    for (auto& report : reports) {
        std::cout << "level " << report.level.id << ": "
                  << (report.findings.empty() ? "clean" : std::to_string(report.findings.size()) + " finding(s)") << "\n";
        for (auto& f : report.findings) std::cout << "  " << f.Text() << "\n";
        findings += report.findings.size();
    }
    std::cout << reports.size() << " level(s), " << findings << " finding(s)\n";
    // The count itself would not do as an exit code, since many systems keep just its low eight
    // bits and 256 would read as 0.
    return findings == 0 ? 0 : 1;
}

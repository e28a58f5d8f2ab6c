#pragma once
#include <filesystem>
#include <string>

// Numbered screenshots for level testing: <project>/Screenshots/screenshot_1.png, _2, ...
// The project folder is the one holding the resource tree.
class ScreenshotHelper {
public:
    // Asks the renderer to write the current frame under the next free name (after this
    // frame's draw) and logs "截屏完成：" with the name.
    static void Capture();
    // The base name, without number and extension.
    static std::string screenshot_file();
    // Creates the folder when missing; the first base_N.png (N = 1, 2, ...) not taken yet, or
    // "" (with an error logged) when all kMaxScreenshots are taken or the folder cannot be read.
    static std::string GetSaveScreenshotFilePath();
    // The same search below any base name, up to `limit` numbers (tests).
    static std::string FirstFreeName(const std::filesystem::path& base, int limit);

    static constexpr int kMaxScreenshots = 10000;
    // The base name for a given resource root (tests).
    static std::filesystem::path BaseFor(const std::filesystem::path& assetsRoot);
};

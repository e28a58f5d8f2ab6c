#include "game/util/ScreenshotHelper.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Renderer.h"
#include "game/util/GameDebug.h"

std::filesystem::path ScreenshotHelper::BaseFor(const std::filesystem::path& assetsRoot) {
    // The resource root is <project>/assets; its parent is the project. Taking the parent
    // (rather than cutting six characters) stays right for a root named otherwise.
    std::filesystem::path root = assetsRoot.lexically_normal();
    if (!root.has_filename()) root = root.parent_path();
    return root.parent_path() / "Screenshots" / "screenshot";
}

std::string ScreenshotHelper::screenshot_file() {
    return BaseFor(vr::AssetDatabase::instance().root()).string();
}

std::string ScreenshotHelper::GetSaveScreenshotFilePath() {
    const std::filesystem::path base = screenshot_file();
    std::error_code ec;
    std::filesystem::create_directories(base.parent_path(), ec);
    return FirstFreeName(base, kMaxScreenshots);
}

std::string ScreenshotHelper::FirstFreeName(const std::filesystem::path& base, int limit) {
    for (int taken = 0; taken < limit; ++taken) {
        std::filesystem::path candidate = base;
        candidate += "_" + std::to_string(taken + 1) + ".png";
        // Free means nothing at all is there, not even a dangling link a write would follow.
        std::error_code ec;
        const auto type = std::filesystem::symlink_status(candidate, ec).type();
        if (type == std::filesystem::file_type::not_found) return candidate.string();
        if (type == std::filesystem::file_type::none) {
            // Unreadable is not free, and the next names sit in the same folder.
            GameDebug::LogError("No screenshot taken: cannot look at \"" + candidate.string() + "\": " + ec.message());
            return {};
        }
    }
    GameDebug::LogError("No screenshot taken: " + std::to_string(limit) + " screenshots named \"" + base.string() +
                        "_N.png\" are there already");
    return {};
}

void ScreenshotHelper::Capture() {
    vr::Renderer* renderer = vr::Renderer::tryCurrent();
    if (!renderer) return;
    const std::string file = GetSaveScreenshotFilePath();
    if (file.empty()) return;
    renderer->requestScreenshot(file);
    GameDebug::Log("截屏完成：" + file);
}

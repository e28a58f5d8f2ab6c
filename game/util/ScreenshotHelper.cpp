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
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = base;
        candidate += "_" + std::to_string(n) + ".png";
        if (!std::filesystem::exists(candidate, ec)) return candidate.string();
    }
}

void ScreenshotHelper::Capture() {
    vr::Renderer* renderer = vr::Renderer::tryCurrent();
    if (!renderer) return;
    const std::string file = GetSaveScreenshotFilePath();
    renderer->requestScreenshot(file);
    GameDebug::Log("截屏完成：" + file);
}

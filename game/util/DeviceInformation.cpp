/*
 * Answers questions about the screen's shape and the device model by comparing sizes and strings
 * with fixed values. The size questions without parameters take the size from ScreenSize and pass
 * it to the overloads with width and height, whose results depend on their arguments alone.
 * Nothing is cached, so a changed screen size shows at the next call.
 */
#include "game/util/DeviceInformation.h"
#include "game/util/GameDebug.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

DeviceInformation::Size DeviceInformation::ScreenSize() {
    if (const vr::Renderer* renderer = vr::Renderer::tryCurrent())
        return {renderer->screenWidth(), renderer->screenHeight()};
    return {1080, 1920};
}

int DeviceInformation::GetScalerMatch() {
    const Size s = ScreenSize();
    return GetScalerMatch(s.width, s.height);
}

int DeviceInformation::GetScalerMatch(int width, int height) {
    // The height test runs first, so a zero height gives 0 without a division. 1920 x 1080 reaches
    // the limit and gives 1; the 1080 x 1920 fallback is 0.5625 and gives 0.
    return height > 0 && float(width) / float(height) >= 1.7777778f ? 1 : 0;
}

bool DeviceInformation::isiPhoneX() {
    GameDebug::Log("是否是iphoneX:False");
    return false;
}

bool DeviceInformation::isIpad() {
    GameDebug::Log("是否是ipad:False");
    return false;
}

bool DeviceInformation::EditorCheckIsIphoneX() {
    const Size s = ScreenSize();
    return EditorCheckIsIphoneX(s.width, s.height);
}

bool DeviceInformation::EditorCheckIsIphoneX(int width, int height) { return width == 1125 && height == 2436; }

bool DeviceInformation::EditorCheckIsIpad() {
    const Size s = ScreenSize();
    return EditorCheckIsIpad(s.width, s.height);
}

bool DeviceInformation::EditorCheckIsIpad(int width, int height) {
    // Pairs are width then height and must match exactly; 2048 x 1536 has its own entry because
    // the comparison does not swap the sides.
    static constexpr Size kIpads[] = {{1536, 2048}, {2048, 2732}, {1668, 2224}, {2048, 1536}};
    return std::any_of(std::begin(kIpads), std::end(kIpads),
                       [&](Size s) { return s.width == width && s.height == height; });
}

bool DeviceInformation::CheckIsIphoneX(std::string_view modelStr) {
    static constexpr std::string_view kModels[] = {"iPhone10,3", "iPhone10,6", "iPhone11,2",
                                                   "iPhone11,4", "iPhone11,6", "iPhone11,8"};
    // The prefix tests also accept models outside the list, such as "iPhone12,1", while
    // "iPhone10,1" fails because the iPhone10 entries need an exact match.
    return std::find(std::begin(kModels), std::end(kModels), modelStr) != std::end(kModels) ||
           modelStr.starts_with("iPhone11") || modelStr.starts_with("iPhone12");
}

bool DeviceInformation::CheckIsIpad(std::string_view modelStr) { return modelStr.starts_with("iPad"); }

#pragma once
#include <string_view>

// Questions about the device's screen and model.
class DeviceInformation {
public:
    // 1 when the screen is 16:9 or wider (width / height >= 1.7777778), else 0.
    static int GetScalerMatch();
    static int GetScalerMatch(int width, int height);
    // Never on this platform; each read writes an ordinary log line.
    static bool isiPhoneX();
    static bool isIpad();
    static bool EditorCheckIsIphoneX();
    static bool EditorCheckIsIphoneX(int width, int height);
    static bool EditorCheckIsIpad();
    static bool EditorCheckIsIpad(int width, int height);
    static bool CheckIsIphoneX(std::string_view modelStr);
    static bool CheckIsIpad(std::string_view modelStr);

private:
    struct Size {
        int width, height;
    };
    // The renderer's screen; the portrait reference size when there is no renderer.
    static Size ScreenSize();
};

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/sdk/AdController.h"
#include "game/sdk/DesktopNativeHost.h"
#include "game/sdk/ISDKController.h"

// What a desktop build plugs into the game's platform services: the demo advert network for
// the advert manager, and a host bridge whose back button asks through the game's prompt.
class DesktopServices {
public:
    static constexpr const char* ConfigResource = "Data/Shared/SharedConfig";
    static constexpr const char* StorePageKey = "StorePageUrl";

    // One DemoAdController answering as --ad-outcome says.
    static std::vector<std::unique_ptr<AdController>> CreateAdControllers();
    // An AndroidSDKController over a DesktopNativeHost; the store page comes from the shared
    // configuration.
    static std::unique_ptr<ISDKController> CreateSDKController(DesktopNativeHost::QuitPrompt quitPrompt);
    // The shared configuration's store page (empty, with an error, when it is missing).
    static std::string StorePageUrl();
};

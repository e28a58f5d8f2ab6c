/*
 * Builds the desktop versions of the advert and platform services and hands their ownership to the
 * caller. The store page is read once, when the SDK controller is created; without it the host
 * still works and only the store call has nothing to open.
 */
#include "game/sdk/DesktopServices.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "game/sdk/AndroidSDKController.h"
#include "game/sdk/DemoAdController.h"

std::vector<std::unique_ptr<AdController>> DesktopServices::CreateAdControllers() {
    std::vector<std::unique_ptr<AdController>> list;
    list.push_back(std::make_unique<DemoAdController>());
    return list;
}

std::unique_ptr<ISDKController> DesktopServices::CreateSDKController(DesktopNativeHost::QuitPrompt quitPrompt) {
    auto host = std::make_unique<DesktopNativeHost>(std::move(quitPrompt), StorePageUrl());
    return std::make_unique<AndroidSDKController>(std::move(host));
}

std::string DesktopServices::StorePageUrl() {
    const auto file = vr::AssetDatabase::instance().load<vr::TextAsset>(ConfigResource);
    // With exceptions turned off, malformed text gives a discarded value, which fails is_object
    // just as the null value for an absent file does.
    const auto json = file ? nlohmann::json::parse(file->text, nullptr, false) : nlohmann::json();
    if (!json.is_object() || !json.contains(StorePageKey) || !json[StorePageKey].is_string()) {
        vr::Log::error(std::string("No store page: \"") + StorePageKey + "\" is missing from " + ConfigResource);
        return "";
    }
    return json[StorePageKey].get<std::string>();
}

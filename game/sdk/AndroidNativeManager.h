#pragma once
#include <memory>
#include <string>

#include "game/sdk/INativeHost.h"

// The game's end of the native bridge: named calls handed to the host, which runs them later.
// Without a host (no native manager could be had) every call does nothing.
class AndroidNativeManager {
public:
    explicit AndroidNativeManager(std::unique_ptr<INativeHost> host);

    void OnBackPressed() { CallMethod("onBackPressed"); }
    void RealVerified() { CallMethod("realVerified"); }
    void Login() { CallMethod("Login"); }
    void ShowFloatWindow() { CallMethod("showFloatWindow"); }
    void GotoMarket() { CallMethod("gotoMarket"); }

    // Hands the name over and returns; the host does not answer here.
    void CallMethod(const std::string& methodName);
    const INativeHost* nativeAdManager() const { return m_NativeAdManager.get(); }

private:
    std::unique_ptr<INativeHost> m_NativeAdManager;
};

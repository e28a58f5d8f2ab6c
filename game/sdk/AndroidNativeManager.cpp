/*
 * Forwards named calls to the host it owns; with a null host a call is logged and dropped.
 */
#include "game/sdk/AndroidNativeManager.h"

#include "engine/core/Log.h"

AndroidNativeManager::AndroidNativeManager(std::unique_ptr<INativeHost> host) : m_NativeAdManager(std::move(host)) {}

void AndroidNativeManager::CallMethod(const std::string& methodName) {
    if (!m_NativeAdManager) {
        vr::Log::info("no native host, " + methodName + " not sent");
        return;
    }
    m_NativeAdManager->CallMethod(methodName);
}

/*
 * Sends requests out through the native manager and takes the answers on a persistent scene
 * object. For the quit question, OnBackPressed leaves both callbacks with the SDKCallback and then
 * sends the call; the host answers that object later.
 */
#include "game/sdk/AndroidSDKController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

AndroidSDKController::AndroidSDKController(std::unique_ptr<INativeHost> host)
    : m_AndroidNativeManager(std::move(host)) {
    // Without a current engine the receiver is not made here; Callback() makes it on first use.
    if (vr::Engine::tryCurrent()) Callback();
}

AndroidSDKController::~AndroidSDKController() {
    if (SDKCallback* callback = m_SDKCallback.get()) callback->gameObject()->destroy();
}

SDKCallback* AndroidSDKController::Callback() {
    if (!m_SDKCallback) {
        vr::SceneObject* object = vr::SceneObject::create(SDKCallback::ObjectName);
        object->setPersistent(true);
        auto* callback = object->addComponent<SDKCallback>();
        if (const INativeHost* host = m_AndroidNativeManager.nativeAdManager()) callback->SetBackend(*host);
        m_SDKCallback = callback;
    }
    return m_SDKCallback.get();
}

void AndroidSDKController::OnBackPressed(ExitSuccess onSuc, ExitCancel onCancel) {
    if (!m_AndroidNativeManager.nativeAdManager()) {
        vr::Log::info("no native host to ask about quitting");
        return;
    }
    SDKCallback* callback = Callback();
    if (callback->ExitPending()) {
        vr::Log::info("the quit question is open already");
        return;
    }
    // The callbacks are stored before the call goes out, so that even a quick answer finds them.
    callback->SetExitCallback(std::move(onSuc), std::move(onCancel));
    m_AndroidNativeManager.OnBackPressed();
}

void AndroidSDKController::GotoMarket() {
    vr::Log::info("GotoMarket!");
    m_AndroidNativeManager.GotoMarket();
}

void AndroidSDKController::RealVerify() { m_AndroidNativeManager.RealVerified(); }

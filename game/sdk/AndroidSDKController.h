#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "game/sdk/AndroidNativeManager.h"
#include "game/sdk/ISDKController.h"
#include "game/sdk/SDKCallback.h"

// The bridge to a host application: back button, store page and identity check go out as
// named native calls; the answers come back to the "SDKCallback" object it keeps.
class AndroidSDKController : public ISDKController {
public:
    explicit AndroidSDKController(std::unique_ptr<INativeHost> host);
    ~AndroidSDKController() override;
    AndroidSDKController(const AndroidSDKController&) = delete;
    AndroidSDKController& operator=(const AndroidSDKController&) = delete;

    void Init() override {}
    // Asks the host whether to quit. While a question is open a second press adds nothing.
    void OnBackPressed(ExitSuccess onSuc, ExitCancel onCancel) override;
    void GotoMarket() override;
    void RealVerify() override;

    // The answer receiver, made again when its object went.
    SDKCallback* Callback();
    AndroidNativeManager& NativeManager() { return m_AndroidNativeManager; }

private:
    vr::Handle<SDKCallback> m_SDKCallback;
    AndroidNativeManager m_AndroidNativeManager;
};

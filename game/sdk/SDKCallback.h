#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/sdk/ISDKController.h"

class INativeHost;

// Where the host application's answers arrive (on an object named "SDKCallback"). Only the
// host its bridge talks to is heard, only the three known messages, and an answer only while
// a request waits for it; texts are kept as data.
class SDKCallback : public vr::Component {
    VR_COMPONENT(SDKCallback, vr::Component)
public:
    static constexpr const char* ObjectName = "SDKCallback";
    using LoginCallback = std::function<void(const std::string&)>;

    SDKCallback() = default;
    // A copy waits for nothing and trusts no host.
    SDKCallback(const SDKCallback& other) : vr::Component(other) {}

    // The one host whose messages are accepted.
    void SetBackend(const INativeHost& host);
    void SetExitCallback(ISDKController::ExitSuccess onSuc, ISDKController::ExitCancel onFail);
    void SetLoginCallback(LoginCallback action);
    bool ExitPending() const { return m_ExitPending; }

    // A message from a host: "TestCallback", "OnExitResult" or "OnLoginResult" with one text.
    // False when it was dropped (unknown sender or message, or nothing waits for it).
    bool Receive(const INativeHost& from, std::string_view method, std::string_view content);

private:
    void TestCallback(const std::string& content);
    // "exit" quits (onExitSuc); anything else stays (onExitFail with the answer). Once.
    void OnExitResult(const std::string& result);
    void OnLoginResult(const std::string& result);
    static bool Drop(std::string_view why, std::string_view method);

    uint64_t m_BackendId = 0;
    bool m_ExitPending = false;
    ISDKController::ExitSuccess onExitSuc;
    ISDKController::ExitCancel onExitFail;
    LoginCallback onLoginResult;
};

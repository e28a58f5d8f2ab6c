/*
 * Filters and delivers a native host's messages: Receive checks the sender, caps the text and
 * picks a handler by the message name. The exit and login handlers run callbacks stored
 * beforehand, and each stored request serves one answer. Until SetBackend has been called, every
 * message is dropped.
 */
#include "game/sdk/SDKCallback.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "game/sdk/HostText.h"
#include "game/sdk/INativeHost.h"

void SDKCallback::SetBackend(const INativeHost& host) { m_BackendId = host.HostId(); }

void SDKCallback::SetExitCallback(ISDKController::ExitSuccess onSuc, ISDKController::ExitCancel onFail) {
    onExitSuc = std::move(onSuc);
    onExitFail = std::move(onFail);
    // Kept apart from the callbacks, so an answer still counts when both of them are empty.
    m_ExitPending = true;
}

void SDKCallback::SetLoginCallback(LoginCallback action) { onLoginResult = std::move(action); }

bool SDKCallback::Receive(const INativeHost& from, std::string_view method, std::string_view content) {
    // Host ids start at 1, because the counter is raised before it is read, so 0 can mean that no
    // backend is set.
    if (m_BackendId == 0 || from.HostId() != m_BackendId) return Drop("from an unknown sender", method);
    const std::string text = HostText::Cap(content);
    if (method == "TestCallback") {
        TestCallback(text);
    } else if (method == "OnExitResult") {
        if (!m_ExitPending) return Drop("with no quit question open", method);
        OnExitResult(text);
    } else if (method == "OnLoginResult") {
        if (!onLoginResult) return Drop("with no login waiting", method);
        OnLoginResult(text);
    } else {
        return Drop("of an unknown kind", method);
    }
    return true;
}

bool SDKCallback::Drop(std::string_view why, std::string_view method) {
    vr::Log::warning("SDKCallback: dropped a host message " + std::string(why) + ": " + HostText::ForLog(method));
    return false;
}

void SDKCallback::TestCallback(const std::string& content) { vr::Log::info("TestCallback:" + HostText::ForLog(content)); }

void SDKCallback::OnExitResult(const std::string& result) {
    vr::Log::info("OnExitResult : " + HostText::ForLog(result));
    // Both callbacks leave the members before either runs, so a callback may call SetExitCallback
    // again without its new request being wiped.
    auto onSuc = std::move(onExitSuc);
    auto onFail = std::move(onExitFail);
    onExitSuc = nullptr;
    onExitFail = nullptr;
    m_ExitPending = false;
    if (result == "exit") {
        if (onSuc) vr::guarded("exit callback", onSuc);
    } else if (onFail) {
        vr::guarded("exit cancel callback", [&] { onFail(result); });
    }
}

void SDKCallback::OnLoginResult(const std::string& result) {
    auto action = std::move(onLoginResult);
    // A moved-from std::function has an unspecified value, and Receive tests this member to see
    // whether a login waits.
    onLoginResult = nullptr;
    vr::guarded("login callback", [&] { action(result); });
}

VR_REGISTER_COMPONENT(SDKCallback);

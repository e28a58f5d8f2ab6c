/*
 * Answers named native calls with the delay of a separate host. CallMethod notes the current
 * frame, Post queues the call until a later one, and Run carries it out. Answers go to the
 * SDKCallback component, which is looked up by object name at the moment of sending. Queued calls
 * and open quit questions hold only a weak pointer to the host, so they lapse when it is
 * destroyed.
 */
#include "game/sdk/DesktopNativeHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/UrlOpener.h"
#include "game/sdk/HostText.h"
#include "game/sdk/SDKCallback.h"
#include "game/util/EngineThread.h"

DesktopNativeHost::DesktopNativeHost(QuitPrompt quitPrompt, std::string storeUrl)
    : m_QuitPrompt(std::move(quitPrompt)), m_StoreUrl(std::move(storeUrl)) {}

void DesktopNativeHost::CallMethod(const std::string& methodName) { Post(methodName, vr::Time::frameCount()); }

void DesktopNativeHost::Post(const std::string& methodName, long long madeInFrame) {
    std::weak_ptr<DesktopNativeHost*> self = m_Self;
    EngineThread::PostAction([self, methodName, madeInFrame] {
        auto host = self.lock();
        if (!host) return;
        // The dispatcher may run later in the frame the call was made in; a host never answers
        // inside the caller's frame.
        if (vr::Time::frameCount() <= madeInFrame) (*host)->Post(methodName, madeInFrame);
        else (*host)->Run(methodName);
    });
}

void DesktopNativeHost::Run(const std::string& methodName) {
    // Names must match exactly. "Login" and "showFloatWindow", which the native manager can also
    // send, reach the last branch and are only logged.
    if (methodName == "onBackPressed") {
        AskToQuit();
    } else if (methodName == "gotoMarket") {
        if (m_StoreUrl.empty()) vr::Log::warning("gotoMarket: no store page is set");
        else vr::UrlOpener::Open(m_StoreUrl);
    } else if (methodName == "realVerified") {
        vr::Log::info("realVerified: no identity check is available on desktop");
        if (vr::Engine* engine = vr::Engine::tryCurrent()) engine->report()["sdk"]["realVerify"] = "unavailable";
    } else {
        vr::Log::info(HostText::ForLog(methodName) + " not available");
    }
}

void DesktopNativeHost::AskToQuit() {
    if (!m_QuitPrompt) {
        Send("OnExitResult", "exit");
        return;
    }
    std::weak_ptr<DesktopNativeHost*> self = m_Self;
    m_QuitPrompt([self](bool quit) {
        if (auto host = self.lock()) (*host)->Send("OnExitResult", quit ? "exit" : "cancel");
    });
}

void DesktopNativeHost::Send(std::string_view method, std::string_view content) const {
    vr::Engine* engine = vr::Engine::tryCurrent();
    vr::SceneObject* object = engine ? engine->scene().find(SDKCallback::ObjectName) : nullptr;
    SDKCallback* callback = object ? object->getComponent<SDKCallback>() : nullptr;
    // Without an engine, the object or its component, the answer is dropped and not kept for
    // later.
    if (!callback) {
        vr::Log::warning("no SDKCallback object to answer " + std::string(method));
        return;
    }
    callback->Receive(*this, method, content);
}

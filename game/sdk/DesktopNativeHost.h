#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/sdk/INativeHost.h"

// The desktop stands in for the host application. Each call runs in the frame after it was
// made: "onBackPressed" asks the player (through the prompt the game set) and answers
// OnExitResult "exit" or "cancel"; "gotoMarket" opens the store page; "realVerified" reports
// that no identity check exists here (report "sdk" / "realVerify"); anything else is not
// available.
class DesktopNativeHost : public INativeHost {
public:
    // Shows the two-button quit question; `answer(true)` quits.
    using QuitPrompt = std::function<void(std::function<void(bool quit)> answer)>;

    // Without a prompt the back button quits at once, as a desktop window's close does.
    explicit DesktopNativeHost(QuitPrompt quitPrompt = {}, std::string storeUrl = {});

    void CallMethod(const std::string& methodName) override;

private:
    void Post(const std::string& methodName, long long madeInFrame);
    void Run(const std::string& methodName);
    void AskToQuit();
    // Delivers a message to the "SDKCallback" object, as the host would.
    void Send(std::string_view method, std::string_view content) const;

    QuitPrompt m_QuitPrompt;
    std::string m_StoreUrl;
    std::shared_ptr<DesktopNativeHost*> m_Self = std::make_shared<DesktopNativeHost*>(this);
};

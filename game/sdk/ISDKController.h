#pragma once
#include <functional>
#include <string>

// The bridge to a host application: back-button handling, the store page and identity checks.
class ISDKController {
public:
    using ExitSuccess = std::function<void()>;
    using ExitCancel = std::function<void(const std::string&)>;

    virtual ~ISDKController() = default;
    virtual void Init() = 0;
    virtual void OnBackPressed(ExitSuccess onSuc, ExitCancel onCancel) = 0;
    virtual void GotoMarket() = 0;
    virtual void RealVerify() = 0;
};

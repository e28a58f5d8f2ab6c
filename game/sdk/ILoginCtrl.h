/*
 * Declares the calls of a login service and holds no state or code: showing terms, agreeing,
 * signing in and uploading the name report through a callback the caller passes in, while the
 * other calls return their value directly.
 */
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// A login service: terms, sign-in and the player's name. No build of this game has one.
class ILoginCtrl {
public:
    using ShowTermsFinish = std::function<void(bool accept)>;
    using AgreeTermsResult = std::function<void(const std::string& error)>;
    using LoginResult = std::function<void(const std::string& error, const nlohmann::json& response)>;
    using UpLoadUserInfoResult = std::function<void(const std::string& error)>;

    // Lets an owner that holds only this interface, such as a unique_ptr, destroy the whole
    // implementation.
    virtual ~ILoginCtrl() = default;
    virtual bool termsAgreed() const = 0;
    virtual std::string defaultUserName() const = 0;
    virtual void ShowTerms(ShowTermsFinish onFinish) = 0;
    virtual void AgreeTerms(AgreeTermsResult onFinish) = 0;
    virtual void Login(LoginResult onFinish) = 0;
    virtual void UpLoadUserInfo(const std::string& userName, UpLoadUserInfoResult onFinish) = 0;
    virtual std::string GetUUID() = 0;
};

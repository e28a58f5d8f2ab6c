#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/net/HttpField.h"

// Blocking HTTP helpers: the calling thread waits for the answer (at most the time-out, which
// really ends the transfer) and gets the status code and body text, or a failure message.
class WebUtility {
public:
    using OnHttpResponse = std::function<void(long statusCode, const std::string& body)>;
    using OnFailed = std::function<void(const std::string& message)>;

    // The URL with "?k=v" for the first entry and "&k=v" for the others (see
    // HttpRequestForm for the escaping), then a GET of type "application/text".
    static void HttpGet(std::string_view url, const HttpFields& param, int timeoutSeconds, const OnHttpResponse& onSuc,
                        const OnFailed& onFailed, std::string_view encoding = {});
    // A POST of `param` as JSON, type "application/json"; no body for an absent one.
    static void HttpPost(std::string_view url, const std::optional<nlohmann::ordered_json>& param, int timeoutSeconds,
                         const OnHttpResponse& onSuc, const OnFailed& onFailed, std::string_view encoding = {});
    // HTTP/1.0. An answer of status 400 or more, an encoding the system does not know, a
    // time-out of 0 or less and every transfer failure go to onFailed, logged as errors.
    static void HttpRequest(std::string_view url, std::string_view method, std::string_view contentType,
                            const std::optional<nlohmann::ordered_json>& param, int timeoutSeconds,
                            const OnHttpResponse& onSuc, const OnFailed& onFailed, std::string_view encoding = {});
};

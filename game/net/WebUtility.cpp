/*
 * Runs one blocking HTTP request through curl and reports the outcome to a callback. HttpGet and
 * HttpPost only prepare their arguments; both end in HttpRequest, where a failing step throws and
 * the catch turns it into one log entry and one onFailed call. Callbacks run on the calling thread
 * before the function returns, and an empty one is skipped.
 */
#include "game/net/WebUtility.h"

#include <stdexcept>

#include "game/net/AsyncHttpRequest.h"
#include "game/net/CurlRequest.h"
#include "game/net/UrlText.h"
#include "game/net/Utf8Text.h"
#include "game/util/GameDebug.h"

void WebUtility::HttpGet(std::string_view url, const HttpFields& param, int timeoutSeconds, const OnHttpResponse& onSuc,
                         const OnFailed& onFailed, std::string_view encoding) {
    std::string full;
    try {
        full = AsyncHttpRequest::CombineQueryUrl(url, param);
    } catch (const std::exception& e) {
        // A URL that cannot be built ends here, before HttpRequest, so the failure is reported
        // once.
        GameDebug::LogError(std::string("HttpGet error: ") + e.what());
        if (onFailed) onFailed(e.what());
        return;
    }
    HttpRequest(full, "GET", "application/text", std::nullopt, timeoutSeconds, onSuc, onFailed, encoding);
}

void WebUtility::HttpPost(std::string_view url, const std::optional<nlohmann::ordered_json>& param, int timeoutSeconds,
                          const OnHttpResponse& onSuc, const OnFailed& onFailed, std::string_view encoding) {
    HttpRequest(url, "POST", "application/json", param, timeoutSeconds, onSuc, onFailed, encoding);
}

void WebUtility::HttpRequest(std::string_view url, std::string_view method, std::string_view contentType,
                             const std::optional<nlohmann::ordered_json>& param, int timeoutSeconds,
                             const OnHttpResponse& onSuc, const OnFailed& onFailed, std::string_view encoding) {
    long status = 0;
    std::string text;
    try {
        if (timeoutSeconds <= 0) throw std::invalid_argument("timeout " + std::to_string(timeoutSeconds) + " <= 0");
        CurlRequest request{std::string(url)};
        std::optional<std::string> body;
        // Compact JSON with UTF-8 left unescaped; invalid bytes become U+FFFD, where the default
        // handler would throw.
        if (param) body = param->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        request.SetCustomMethod(std::string(method), std::move(body));
        request.AddHeader("Content-Type", contentType);
        request.SetHttp10();
        // Seconds to milliseconds: 5 gives 5000.
        request.SetTimeoutMs(long(timeoutSeconds) * 1000);
        request.Prepare();
        if (auto failure = request.ResultError(curl_easy_perform(request.handle()))) throw std::runtime_error(*failure);
        status = request.Status();
        text = Utf8Text::FromEncoding(request.ReceivedBody(), encoding);
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string(e.what()) + "\n" + "WebUtility.HttpRequest " + UrlText::Printable(method));
        if (onFailed) onFailed(e.what());
        return;
    }
    // Called outside the try, so an exception from the callback reaches the caller and is not
    // reported as a failed request.
    if (onSuc) onSuc(status, text);
}

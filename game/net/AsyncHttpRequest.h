#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "game/net/CurlRequest.h"
#include "game/net/HttpField.h"
#include "game/util/DelayDoAction.h"

// A one-shot asynchronous HTTP request with a time-out. It reports exactly once through
// onResponse: with the body, with an error, or with "504 Gateway Timeout" (and the transfer is
// then really stopped). The callback runs on the thread that finished the request (the HTTP
// worker or the timer thread; the caller's own thread when the request could not start);
// hand the result to the main thread with EngineThread::PostAction.
class AsyncHttpRequest : public std::enable_shared_from_this<AsyncHttpRequest> {
public:
    using ResponseCallback = std::function<void(AsyncHttpRequest&)>;
    static constexpr int kDefaultTimeout = 10000;

    // Requests live in shared ownership: a pending transfer keeps its request alive.
    static std::shared_ptr<AsyncHttpRequest> Create(std::string url);

    // The URL, then "?" (or "&" when it already has a query) and the record's name=value
    // pairs; the URL alone for a record without fields. See HttpRequestForm for the escaping.
    static std::string CombineQueryUrl(std::string_view url, const HttpFields& queryParamas);

    // One header per field; refuses names that are not tokens and values with CR/LF/NUL.
    void AddHeaders(const HttpFields& o);

    // Each request is sent once; a second start throws std::logic_error.
    void GET();
    void POST();
    void POST(std::string content);
    // POST() for an absent record, else a POST of its form text (as a form).
    void POSTForm(const std::optional<HttpFields>& o);

    int Timeout() const { return m_Timeout.load(); }
    // Throws std::invalid_argument("timeout {0} <= 0") for 0 or less.
    void SetTimeout(int miniSeconds);

    // Read after the report.
    std::string error() const;
    std::string response() const;
    bool finished() const { return m_Finished.load(); }

    // The libcurl handle for further settings before sending. Peer verification and the
    // other safe settings are applied again when the request starts.
    CURL* webRequest() { return m_WebRequest.handle(); }

    // Set before starting; it is taken when the request starts.
    ResponseCallback onResponse;

private:
    explicit AsyncHttpRequest(std::string url) : m_WebRequest(std::move(url)) {}
    void Start(const char* label, std::function<void()> setMethod);
    void OnTransferDone(CURLcode code);
    void OnTimeout();
    void Finish(std::optional<std::string> error, std::optional<std::string> response);

    CurlRequest m_WebRequest;
    std::atomic<int> m_Timeout{kDefaultTimeout};
    std::atomic<bool> m_Finished{false};
    mutable std::mutex m_Mutex; // guards everything below
    bool m_Started = false;
    ResponseCallback m_OnResponse;
    std::shared_ptr<DelayDoAction::TimerAction> m_TimeoutTask;
    std::string m_Error;
    std::string m_Response;
};

#pragma once
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// One libcurl transfer as both HTTP clients send it: the method, headers and body kept alive
// for the transfer, the answer collected in memory, and the safe settings (peer and host
// verification, http/https only, bounded redirects and body size) applied last, after any
// setting a caller made through the raw handle.
class CurlRequest {
public:
    // Bodies above this are refused, so a hostile server cannot exhaust memory.
    static constexpr size_t kMaxBodyBytes = 64u << 20;

    explicit CurlRequest(std::string url);
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    CURL* handle() const { return m_Handle.get(); }
    const std::string& url() const { return m_Url; }

    void SetGet();
    // A POST of exactly these bytes (none for an empty body).
    void SetPost(std::string body);
    void SetCustomMethod(std::string method, std::optional<std::string> body);
    // Refuses names that are not header tokens and values with CR, LF or NUL.
    void AddHeader(std::string_view name, std::string_view value);
    bool HasHeader(std::string_view name) const;
    void SetTimeoutMs(long ms);
    void SetHttp10();
    // Makes the handle ready to perform; throws std::invalid_argument for an address it cannot
    // send to.
    void Prepare();

    // After the transfer: nothing on success (a 2xx/3xx answer), else the error text with the
    // address redacted.
    std::optional<std::string> ResultError(CURLcode code) const;
    long Status() const;
    const std::string& ReceivedBody() const { return m_Received; }

private:
    struct Cleanup {
        void operator()(CURL* c) const { curl_easy_cleanup(c); }
        void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    };
    static size_t OnData(char* data, size_t size, size_t count, void* self);
    void AddRawHeader(const std::string& line);

    std::unique_ptr<CURL, Cleanup> m_Handle;
    std::unique_ptr<curl_slist, Cleanup> m_Headers;
    std::string m_HeaderNames; // "\n"-joined lower-case names already added
    std::string m_Url;
    std::string m_Method = "GET";
    std::optional<std::string> m_Body;
    std::string m_Received;
    bool m_Overflow = false;
    char m_ErrorBuffer[CURL_ERROR_SIZE] = {};
};

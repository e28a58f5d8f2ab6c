/*
 * Builds one libcurl transfer and interprets its outcome. The method, body and header setters only
 * record their values, while the timeout and HTTP version go to the handle at once; Prepare then
 * checks the url and hands everything over. During the transfer OnData collects the body, and
 * afterwards ResultError weighs the overflow flag, the curl code and the HTTP status. The handle
 * holds pointers to the body, the header list, the error buffer and this object, so these must
 * stay in place and unchanged until the transfer ends.
 */
#include "game/net/CurlRequest.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

#include "game/net/HttpRequestForm.h"
#include "game/net/HttpSettings.h"
#include "game/net/UrlText.h"

namespace {
// If the start fails, the exception leaves the flag unset, so the next request tries again.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to start");
    });
}

// Keeps spaces, colons and line breaks out of methods and header names, where they would change
// the shape of the request.
bool IsToken(std::string_view name) {
    static constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || kSymbols.find(c) != std::string_view::npos;
    });
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// curl_easy_setopt is variadic and converts nothing, so callers must pass the exact type an option
// expects, such as 1L or a curl_off_t.
void Set(CURL* h, CURLoption option, auto value) {
    if (curl_easy_setopt(h, option, value) != CURLE_OK)
        throw std::runtime_error(std::string("libcurl refused option ") + std::to_string(int(option)));
}
} // namespace

CurlRequest::CurlRequest(std::string url) : m_Url(std::move(url)) {
    InitCurlOnce();
    m_Handle.reset(curl_easy_init());
    if (!m_Handle) throw std::runtime_error("libcurl could not make a request");
}

void CurlRequest::SetGet() {
    m_Method = "GET";
    m_Body.reset();
}

void CurlRequest::SetPost(std::string body) {
    m_Method = "POST";
    m_Body = std::move(body);
}

void CurlRequest::SetCustomMethod(std::string method, std::optional<std::string> body) {
    if (!IsToken(method)) throw std::invalid_argument("not an HTTP method: " + UrlText::Printable(method.substr(0, 64)));
    m_Method = std::move(method);
    m_Body = std::move(body);
}

void CurlRequest::AddRawHeader(const std::string& line) {
    // Appending to a list that already has entries returns the same head. The old pointer is
    // released before the reset, which would otherwise free the list it is about to keep. On
    // failure the old list stays owned.
    curl_slist* grown = curl_slist_append(m_Headers.get(), line.c_str());
    if (!grown) throw std::runtime_error("out of memory for headers");
    (void)m_Headers.release();
    m_Headers.reset(grown);
}

void CurlRequest::AddHeader(std::string_view name, std::string_view value) {
    if (!IsToken(name)) throw std::invalid_argument("not a header name: " + UrlText::Printable(name.substr(0, 64)));
    HttpRequestForm::RejectLineBreaks(value, "a header value");
    // "Name;" is libcurl's way to send a header with an empty value.
    AddRawHeader(value.empty() ? std::string(name) + ";" : std::string(name) + ": " + std::string(value));
    m_HeaderNames += Lower(name) + "\n";
}

bool CurlRequest::HasHeader(std::string_view name) const {
    // Line breaks on both sides make only whole names match: "type" is not found in
    // "content-type". Lines added through AddRawHeader alone are not recorded here.
    return ("\n" + m_HeaderNames).find("\n" + Lower(name) + "\n") != std::string::npos;
}

void CurlRequest::SetTimeoutMs(long ms) { Set(handle(), CURLOPT_TIMEOUT_MS, ms); }

void CurlRequest::SetHttp10() { Set(handle(), CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0)); }

size_t CurlRequest::OnData(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<CurlRequest*>(self);
    const size_t n = size * count;
    // Checked before the append, so m_Received never grows past the limit.
    if (request.m_Received.size() + n > kMaxBodyBytes) {
        request.m_Overflow = true;
        return 0; // aborts the transfer
    }
    request.m_Received.append(data, n);
    return n;
}

void CurlRequest::Prepare() {
    CURL* h = handle();
    bool encrypted = false;
    {
        std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
        // With no flags set, curl_url_set refuses a url without a scheme instead of guessing one.
        if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, m_Url.c_str(), 0) != CURLUE_OK)
            throw std::invalid_argument("invalid url: " + UrlText::Redact(m_Url));
        char* scheme = nullptr;
        if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
            encrypted = std::string_view(scheme) == "https";
            curl_free(scheme);
        }
    }
    Set(h, CURLOPT_URL, m_Url.c_str());
    if (m_Body) {
        Set(h, CURLOPT_POST, 1L);
        // The explicit size lets a body with NUL bytes go out whole.
        Set(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_Body->size()));
        Set(h, CURLOPT_POSTFIELDS, m_Body->c_str());
        // Only what the caller chose is sent as the body's type.
        if (!HasHeader("Content-Type")) AddRawHeader("Content-Type:");
    } else {
        Set(h, CURLOPT_HTTPGET, 1L);
    }
    // The options above already imply POST or GET, so a custom verb is set only when it differs,
    // as for PUT with a body or DELETE without one.
    if (m_Method != (m_Body ? "POST" : "GET")) Set(h, CURLOPT_CUSTOMREQUEST, m_Method.c_str());
    // An empty Expect line stops libcurl from adding its own, which could make it wait for a 100
    // answer before sending the body.
    AddRawHeader("Expect:");
    Set(h, CURLOPT_HTTPHEADER, m_Headers.get());
    Set(h, CURLOPT_WRITEFUNCTION, &CurlRequest::OnData);
    Set(h, CURLOPT_WRITEDATA, static_cast<void*>(this));
    Set(h, CURLOPT_ERRORBUFFER, m_ErrorBuffer);
    // Keeps libcurl from using signals, which do not mix with transfers on several threads.
    Set(h, CURLOPT_NOSIGNAL, 1L);
    Set(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that started encrypted never follows a redirect into plain text, where its
    // headers and body would travel readable.
    Set(h, CURLOPT_REDIR_PROTOCOLS_STR, encrypted ? "https" : "http,https");
    Set(h, CURLOPT_FOLLOWLOCATION, 1L);
    Set(h, CURLOPT_MAXREDIRS, 5L);
    // Refuses an answer early when its declared length is too large; OnData covers bodies that
    // declare none.
    Set(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBodyBytes));
    Set(h, CURLOPT_SSL_VERIFYPEER, 1L);
    Set(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string bundle = HttpSettings::CaBundle();
    // libcurl copies string options, so the local bundle may go away after this call.
    if (!bundle.empty()) Set(h, CURLOPT_CAINFO, bundle.c_str());
}

long CurlRequest::Status() const {
    long status = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

std::optional<std::string> CurlRequest::ResultError(CURLcode code) const {
    const std::string where = " url: " + UrlText::Redact(m_Url);
    // Overflow is tested first, because curl itself would only report a failed write.
    if (m_Overflow) return "response body larger than " + std::to_string(kMaxBodyBytes) + " bytes" + where;
    if (code != CURLE_OK) return std::string(m_ErrorBuffer[0] ? m_ErrorBuffer : curl_easy_strerror(code)) + where;
    const long status = Status();
    // A 4xx or 5xx answer is a completed transfer to curl, as Prepare does not set
    // CURLOPT_FAILONERROR, so the status is checked separately.
    if (status >= 400) return "The remote server returned an error: (" + std::to_string(status) + ")" + where;
    return std::nullopt;
}

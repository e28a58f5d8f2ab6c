/*
 * Runs one HTTP request from sending to a single report. The GET and POST variants differ only in
 * the method and body they set; Start then prepares the transfer, arms the time-out and hands the
 * handle to the worker. A completed transfer, a time-out and a failed start all meet in Finish,
 * where the first to arrive wins and later ones are dropped. m_Mutex guards the start and the
 * stored result.
 */
#include "game/net/AsyncHttpRequest.h"

#include <stdexcept>

#include "game/net/HttpRequestForm.h"
#include "game/net/HttpWorker.h"
#include "game/net/Utf8Text.h"
#include "game/util/GameDebug.h"

std::shared_ptr<AsyncHttpRequest> AsyncHttpRequest::Create(std::string url) {
    return std::shared_ptr<AsyncHttpRequest>(new AsyncHttpRequest(std::move(url)));
}

std::string AsyncHttpRequest::CombineQueryUrl(std::string_view url, const HttpFields& queryParamas) {
    const std::string query = HttpRequestForm::GetString(queryParamas);
    if (query.empty()) return std::string(url);
    // A second "?" would fold these pairs into the last value of an existing query.
    return std::string(url) + (url.find('?') == std::string_view::npos ? "?" : "&") + query;
}

void AsyncHttpRequest::AddHeaders(const HttpFields& o) {
    std::lock_guard lock(m_Mutex);
    if (m_Started) throw std::logic_error("headers added after the request was sent");
    for (const HttpField& f : o) m_WebRequest.AddHeader(f.name, f.value.value_or(""));
}

void AsyncHttpRequest::SetTimeout(int miniSeconds) {
    if (miniSeconds <= 0) throw std::invalid_argument("timeout " + std::to_string(miniSeconds) + " <= 0");
    m_Timeout.store(miniSeconds);
}

void AsyncHttpRequest::GET() {
    Start("web request GET error: ", [this] { m_WebRequest.SetGet(); });
}

void AsyncHttpRequest::POST() {
    Start("web request POST error: ", [this] { m_WebRequest.SetPost(""); });
}

void AsyncHttpRequest::POST(std::string content) {
    // Capturing `content` by reference works because Start runs the lambda before it returns.
    Start("web request POST error: ", [this, &content] { m_WebRequest.SetPost(std::move(content)); });
}

void AsyncHttpRequest::POSTForm(const std::optional<HttpFields>& o) {
    Start("web request POSTForm error: ", [this, &o] {
        if (!o) {
            m_WebRequest.SetPost("");
            return;
        }
        m_WebRequest.SetPost(HttpRequestForm::GetString(*o));
        // Uses m_WebRequest directly, since AddHeaders would lock m_Mutex, which Start already
        // holds. A Content-Type set by the caller stays.
        if (!m_WebRequest.HasHeader("Content-Type"))
            m_WebRequest.AddHeader("Content-Type", "application/x-www-form-urlencoded");
    });
}

void AsyncHttpRequest::Start(const char* label, std::function<void()> setMethod) {
    std::string failure;
    {
        // Held until the transfer is handed over, so a timer or worker that fires early waits in
        // Finish until m_TimeoutTask is set.
        std::lock_guard lock(m_Mutex);
        // Sending twice is the caller's mistake; the request in flight is left alone.
        if (m_Started) throw std::logic_error("the request was already sent");
        // Set before anything can fail, so a failed start uses the request up as well.
        m_Started = true;
        try {
            m_OnResponse = onResponse;
            setMethod();
            m_WebRequest.Prepare();
            // Weak, so that a waiting timer does not keep a finished request alive.
            const std::weak_ptr<AsyncHttpRequest> weak = weak_from_this();
            m_TimeoutTask = DelayDoAction::Instance().Add(
                [weak] {
                    if (auto self = weak.lock()) self->OnTimeout();
                },
                m_Timeout.load());
            // The worker's callback owns the request until the transfer ends or is aborted.
            HttpWorker::Instance().Start(m_WebRequest.handle(),
                                         [self = shared_from_this()](CURLcode code) { self->OnTransferDone(code); });
            return;
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    // A request that never started reports at once, not as a time-out later.
    GameDebug::LogError(label + failure);
    // Called after the lock is released, since Finish takes m_Mutex itself. It also cancels the
    // timer if that was armed before the failure.
    Finish(failure, std::nullopt);
}

void AsyncHttpRequest::OnTransferDone(CURLcode code) {
    // Only the worker touches the transfer until it reports, so no lock is needed to read it.
    if (auto failure = m_WebRequest.ResultError(code)) Finish(std::move(failure), std::nullopt);
    else Finish(std::nullopt, Utf8Text::Decode(m_WebRequest.ReceivedBody()));
}

void AsyncHttpRequest::OnTimeout() {
    if (m_Finished.load()) return;
    // Finishing before the abort settles the outcome as the 504; whatever the transfer still
    // reports is then dropped.
    Finish("504 Gateway Timeout", std::nullopt);
    HttpWorker::Instance().Abort(m_WebRequest.handle());
}

void AsyncHttpRequest::Finish(std::optional<std::string> error, std::optional<std::string> response) {
    ResponseCallback callback;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Finished.load()) return;
        if (error) m_Error = std::move(*error);
        if (response) m_Response = std::move(*response);
        callback = std::move(m_OnResponse);
        if (m_TimeoutTask) m_TimeoutTask->Cancel();
        // Stored last, so a thread that sees finished() return true finds the texts in place.
        m_Finished.store(true);
    }
    // Runs outside the lock, because the callback may read error() and response(), which lock
    // m_Mutex.
    if (callback) callback(*this);
}

std::string AsyncHttpRequest::error() const {
    std::lock_guard lock(m_Mutex);
    return m_Error;
}

std::string AsyncHttpRequest::response() const {
    std::lock_guard lock(m_Mutex);
    return m_Response;
}

#pragma once
#include <curl/curl.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The thread that runs every asynchronous transfer on one libcurl multi handle. It lives
// while transfers are pending and ends when the last one is done. An aborted transfer is
// taken off at once: its connection closes and it never reports.
class HttpWorker {
public:
    // Called on the worker thread when the transfer ends by itself.
    using Done = std::function<void(CURLcode)>;

    static HttpWorker& Instance();
    ~HttpWorker();

    void Start(CURL* transfer, Done done);
    void Abort(CURL* transfer);
    // Transfers taken in and not yet ended (for tests and diagnostics).
    size_t Pending();

private:
    HttpWorker();
    void Run();
    // Moves handed-over work into the multi handle; false when there is nothing left to do.
    bool TakeWork();
    void Finish(CURL* transfer, CURLcode code);

    struct MultiCleanup {
        void operator()(CURLM* m) const { curl_multi_cleanup(m); }
    };
    std::unique_ptr<CURLM, MultiCleanup> m_Multi;
    std::mutex m_Lock; // guards everything below
    std::vector<std::pair<CURL*, Done>> m_Incoming;
    std::vector<CURL*> m_Aborts;
    std::map<CURL*, Done> m_Active; // written by the worker only, under the lock
    bool m_Running = false;
    bool m_Stopping = false;
    std::thread m_Thread;
};

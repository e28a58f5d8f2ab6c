#include "game/net/HttpWorker.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Guard.h"

HttpWorker& HttpWorker::Instance() {
    static HttpWorker worker;
    return worker;
}

HttpWorker::HttpWorker() : m_Multi(curl_multi_init()) {
    if (!m_Multi) throw std::runtime_error("libcurl could not make a transfer queue");
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(m_Lock);
        m_Stopping = true;
        curl_multi_wakeup(m_Multi.get());
    }
    if (m_Thread.joinable()) m_Thread.join();
    for (auto& [transfer, done] : m_Active) curl_multi_remove_handle(m_Multi.get(), transfer);
    m_Active.clear();
}

void HttpWorker::Start(CURL* transfer, Done done) {
    std::lock_guard lock(m_Lock);
    if (m_Stopping) throw std::runtime_error("the HTTP worker has stopped");
    m_Incoming.emplace_back(transfer, std::move(done));
    if (m_Running) {
        curl_multi_wakeup(m_Multi.get());
        return;
    }
    // A worker that found no work has already left its loop; only its exit remains to join.
    if (m_Thread.joinable()) m_Thread.join();
    m_Running = true;
    m_Thread = std::thread([this] { Run(); });
}

void HttpWorker::Abort(CURL* transfer) {
    Done dropped; // released after the lock: it may own the last reference to its request
    std::lock_guard lock(m_Lock);
    const auto waiting = std::find_if(m_Incoming.begin(), m_Incoming.end(), [&](auto& e) { return e.first == transfer; });
    if (waiting != m_Incoming.end()) {
        dropped = std::move(waiting->second);
        m_Incoming.erase(waiting);
        return;
    }
    if (!m_Active.contains(transfer)) return;
    m_Aborts.push_back(transfer);
    curl_multi_wakeup(m_Multi.get());
}

size_t HttpWorker::Pending() {
    std::lock_guard lock(m_Lock);
    return m_Incoming.size() + m_Active.size();
}

bool HttpWorker::TakeWork() {
    std::vector<Done> dropped; // released after the lock: they may own the last reference to a request
    std::vector<Done> refused;
    bool more = true;
    {
        std::lock_guard lock(m_Lock);
        for (CURL* transfer : m_Aborts) {
            const auto it = m_Active.find(transfer);
            if (it == m_Active.end()) continue;
            curl_multi_remove_handle(m_Multi.get(), transfer);
            dropped.push_back(std::move(it->second));
            m_Active.erase(it);
        }
        m_Aborts.clear();
        for (auto& [transfer, done] : m_Incoming) {
            if (curl_multi_add_handle(m_Multi.get(), transfer) == CURLM_OK) m_Active.emplace(transfer, std::move(done));
            else refused.push_back(std::move(done));
        }
        m_Incoming.clear();
        if (m_Stopping || (m_Active.empty() && refused.empty())) {
            m_Running = false;
            more = false;
        }
    }
    // Still counted as running, so a callback that starts a request cannot wait on this thread.
    for (Done& done : refused) vr::guarded("HTTP response callback", [&] { done(CURLE_FAILED_INIT); });
    return more;
}

void HttpWorker::Finish(CURL* transfer, CURLcode code) {
    Done done;
    {
        std::lock_guard lock(m_Lock);
        const auto it = m_Active.find(transfer);
        if (it == m_Active.end()) return;
        done = std::move(it->second);
        m_Active.erase(it);
        curl_multi_remove_handle(m_Multi.get(), transfer);
    }
    vr::guarded("HTTP response callback", [&] { done(code); });
}

void HttpWorker::Run() {
    while (TakeWork()) {
        int running = 0;
        curl_multi_perform(m_Multi.get(), &running);
        while (CURLMsg* msg = curl_multi_info_read(m_Multi.get(), &running)) {
            if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
        }
        // The worker alone changes m_Active, so it may read it unlocked.
        curl_multi_poll(m_Multi.get(), nullptr, 0, m_Active.empty() ? 0 : 1000, nullptr);
    }
}

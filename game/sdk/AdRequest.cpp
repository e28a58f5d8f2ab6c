/*
 * Keeps one request from Begin to its first outcome. End clears the request and returns the
 * matching call without running it, so the caller runs it when this object is already free for a
 * new Begin.
 */
#include "game/sdk/AdRequest.h"

void AdRequest::Begin(uint64_t id, Callback onSuc, Callback onSkip, FailCallback onFail) {
    m_Id = id;
    m_Waiting = true;
    m_Opened = false;
    m_OnSuc = std::move(onSuc);
    m_OnSkip = std::move(onSkip);
    m_OnFail = std::move(onFail);
}

std::function<void()> AdRequest::End(AdOutcome outcome, const std::string& message) {
    if (!m_Waiting) return {};
    m_Waiting = false;
    m_Opened = false;
    Callback onSuc = std::move(m_OnSuc), onSkip = std::move(m_OnSkip);
    FailCallback onFail = std::move(m_OnFail);
    m_OnSuc = m_OnSkip = nullptr;
    m_OnFail = nullptr;
    switch (outcome) {
    case AdOutcome::Reward: return onSuc;
    case AdOutcome::Skip: return onSkip;
    case AdOutcome::Fail:
        if (!onFail) return {};
        // The message is copied because the returned call may run after the referenced string is
        // gone.
        return [onFail = std::move(onFail), message] { onFail(message); };
    }
    return {};
}

#pragma once
#include <cstdint>
#include <functional>
#include <string>

enum class AdOutcome { Reward, Skip, Fail };

// One show asked of the rotation and the caller's three callbacks. The first outcome ends it:
// every callback is cleared, so whatever the network sends afterwards finds nothing to call.
class AdRequest {
public:
    using Callback = std::function<void()>;
    using FailCallback = std::function<void(const std::string&)>;

    // A new request, replacing whatever an unanswered earlier one left.
    void Begin(uint64_t id, Callback onSuc, Callback onSkip, FailCallback onFail);
    // Ends the request if it is still waiting and returns the one call its outcome earns
    // (empty when the request had ended or the caller gave none for that outcome).
    std::function<void()> End(AdOutcome outcome, const std::string& message);

    bool Waiting() const { return m_Waiting; }
    uint64_t Id() const { return m_Id; }
    // The advert is on screen; from then on only the viewer ends it.
    void MarkOpened() { m_Opened = m_Waiting; }
    bool Opened() const { return m_Opened; }

private:
    uint64_t m_Id = 0;
    bool m_Waiting = false;
    bool m_Opened = false;
    Callback m_OnSuc, m_OnSkip;
    FailCallback m_OnFail;
};

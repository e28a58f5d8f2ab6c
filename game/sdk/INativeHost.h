#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// The far side of the native bridge: the host application's native manager. A call returns at
// once; the host answers later with messages to the "SDKCallback" object, naming itself.
class INativeHost {
public:
    virtual ~INativeHost() = default;
    INativeHost(const INativeHost&) = delete;
    INativeHost& operator=(const INativeHost&) = delete;

    // Asks the host to run its method `methodName`, on the host's own schedule.
    virtual void CallMethod(const std::string& methodName) = 0;
    // Tells hosts apart, so the callback object hears only the one its bridge talks to.
    uint64_t HostId() const { return m_HostId; }

protected:
    INativeHost() : m_HostId(++s_LastId) {}

private:
    uint64_t m_HostId;
    static inline std::atomic<uint64_t> s_LastId{0};
};

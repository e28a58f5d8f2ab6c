#pragma once
#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vr::test {

// A forked child that works until it is killed with SIGKILL, for tests of what a kill at any
// instant leaves behind. The child reports progress through `ack` (a value that is safely
// stored when it is sent); the parent reads acks, kills, and then checks the files.
class KilledChild {
public:
    using Ack = std::function<void(int64_t value)>;

    // Forks; the child runs `body` and exits (with 0 if it returns). No engine object or store
    // connection may be shared: open them in the child.
    explicit KilledChild(const std::function<void(const Ack& ack)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::close(fds[0]);
            const int out = fds[1];
            body([out](int64_t value) {
                if (::write(out, &value, sizeof value) != sizeof value) ::_exit(1);
            });
            ::_exit(0);
        }
        ::close(fds[1]);
        m_Acks = fds[0];
    }
    ~KilledChild() {
        Kill();
        if (m_Acks >= 0) ::close(m_Acks);
    }
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;

    bool started() const { return m_Pid > 0; }
    // Reads up to `count` acks (fewer when the child ends first); the last value read, if any.
    std::optional<int64_t> WaitAcks(int count) {
        for (int i = 0; i < count; ++i) {
            int64_t value = 0;
            if (::read(m_Acks, &value, sizeof value) != sizeof value) break;
            m_Last = value;
            ++m_Count;
        }
        return m_Last;
    }
    // Every ack sent so far without waiting for more (call after Kill: the pipe then ends).
    std::optional<int64_t> DrainAcks() { return WaitAcks(1 << 30); }
    int ackCount() const { return m_Count; }
    // Lets the child run on for `delay`, then kills it.
    void KillAfter(std::chrono::microseconds delay) {
        std::this_thread::sleep_for(delay);
        Kill();
    }
    // SIGKILL and reap; the child's exit status (-1 when it was killed or never ran).
    int Kill() {
        if (m_Pid <= 0) return -1;
        ::kill(m_Pid, SIGKILL);
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_Pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_Pid = -1;
    int m_Acks = -1;
    int m_Count = 0;
    std::optional<int64_t> m_Last;
};

} // namespace vr::test

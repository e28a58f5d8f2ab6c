/*
 * Answers HTTP requests for tests from one background thread. The constructor listens before it
 * starts the thread, so a client may connect as soon as it returns. Serve accepts a connection and
 * hands it to Handle, which reads one request, records it, asks the handler for a reply, waits out
 * the delay and then answers, resets or just closes. The request list is shared with the test
 * thread under a mutex, the early-leaver count and stop flag as atomics.
 */
#include "tests/game/net/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace test {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal here takes the length of b from a. The casts
    // keep bytes above 0x7F from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Port 0 from the cleared address lets the system choose a free port; getsockname writes the
// choice back to address, still in network byte order. The caller owns the returned descriptor.
int BoundSocket(sockaddr_in& address) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    return fd;
}

const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
} // namespace

// Plain or TLS reads and writes on one accepted socket.
struct TestHttpServer::Connection {
    int fd;
    SSL* ssl = nullptr;
    // Closes the socket on each way out of Handle; SSL_free comes first, while its descriptor is
    // still open.
    ~Connection() {
        if (ssl) SSL_free(ssl);
        close(fd);
    }
    long Read(char* data, size_t size) { return ssl ? SSL_read(ssl, data, int(size)) : recv(fd, data, size, 0); }
    bool Write(std::string_view data) {
        while (!data.empty()) {
            // A call may take only part of the data, hence the loop. On a plain socket,
            // MSG_NOSIGNAL turns a write to a departed client into an error instead of a SIGPIPE
            // that would end the test process.
            const long n = ssl ? SSL_write(ssl, data.data(), int(data.size())) : send(fd, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            data.remove_prefix(size_t(n));
        }
        return true;
    }
};

std::string TestHttpServer::Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return "";
}

// Tells an absent header from one sent empty; Header returns "" for both.
bool TestHttpServer::Request::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return SameName(h.first, name); });
}

TestHttpServer::TestHttpServer(Handler handler, const std::string& certFile, const std::string& keyFile)
    : handler_(std::move(handler)) {
    if (!certFile.empty()) {
        tls_.reset(SSL_CTX_new(TLS_server_method()));
        if (!tls_ || SSL_CTX_use_certificate_chain_file(tls_.get(), certFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls_.get(), keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("test server cannot load its certificate");
    }
    sockaddr_in address;
    listen_ = BoundSocket(address);
    if (listen(listen_, 16) != 0) throw std::runtime_error("listen failed");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer() {
    // An idle server thread sees the flag after at most one 50 ms poll. It must be joined before
    // listen_ is closed, since it still polls that descriptor.
    stop_ = true;
    thread_.join();
    close(listen_);
}

std::string TestHttpServer::Url(std::string_view target) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool TestHttpServer::WaitClientsGoneEarly(int n, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The count is tested before the clock, so a count already reached succeeds even with a zero
    // limit.
    while (goneEarly_.load() < n) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void TestHttpServer::Serve() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) Handle(fd);
    }
}

void TestHttpServer::Handle(int fd) {
    Connection c{fd};
    timeval limit{5, 0}; // a stuck client cannot hold the server
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (tls_) {
        c.ssl = SSL_new(tls_.get());
        SSL_set_fd(c.ssl, fd);
        if (SSL_accept(c.ssl) != 1) return; // e.g. the client refused our certificate
    }
    std::string data;
    char chunk[16384];
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const long n = c.Read(chunk, sizeof chunk);
        if (n <= 0) return;
        data.append(chunk, size_t(n));
    }
    Request request;
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t s1 = first.find(' '), s2 = first.rfind(' ');
    request.method = first.substr(0, s1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is 2 characters from position
    // 4.
    request.target = first.substr(s1 + 1, s2 - s1 - 1);
    request.version = first.substr(s2 + 1);
    // lineEnd points at the line break before the next header. The last header has no break after
    // it, so next is npos, the rest of the head is taken and the loop ends.
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        const size_t colon = line.find(':');
        std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        request.headers.emplace_back(line.substr(0, colon), value);
        lineEnd = next;
    }
    const size_t length = request.HasHeader("Content-Length") ? std::stoul(request.Header("Content-Length")) : 0;
    // The last read may already have brought part of the body; the loop fetches what
    // Content-Length still promises.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < length) {
        const long n = c.Read(chunk, sizeof chunk);
        if (n <= 0) return;
        request.body.append(chunk, size_t(n));
    }
    {
        // Recorded before the handler runs, so requests that are then reset or abandoned are
        // listed too. The block frees the lock before the handler and the delay.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    const Reply reply = handler_(request);

    // While waiting, notice a client that hangs up: the transfer was really stopped.
    const auto end = std::chrono::steady_clock::now() + reply.delay;
    while (std::chrono::steady_clock::now() < end && !stop_) {
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        // Readable counts as leaving too: the request is complete, so no more data is expected
        // from the client.
        if (poll(&p, 1, 10) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLIN))) {
            ++goneEarly_;
            return;
        }
    }
    // Reset and Close also come after the delay. The destructor of c closes the socket on return,
    // so the linger option must be set before that.
    if (reply.action == Action::Reset) {
        linger hard{1, 0}; // closing now sends RST
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        return;
    }
    if (reply.action == Action::Close) return;
    const std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                                 "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                 (reply.location.empty() ? "" : "\r\nLocation: " + reply.location) +
                                 "\r\nConnection: close\r\n\r\n";
    // The TLS closing message is sent only when the whole reply went out.
    if (c.Write(response) && c.Write(reply.body) && c.ssl) SSL_shutdown(c.ssl);
}

int ClosedPort() {
    sockaddr_in address;
    const int fd = BoundSocket(address);
    close(fd); // bound but never listening: connections are refused
    return ntohs(address.sin_port);
}

} // namespace test

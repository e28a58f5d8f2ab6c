#pragma once
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test {

// A small HTTP/1.x server on 127.0.0.1 (a free port), optionally over TLS, serving one
// connection at a time on its own thread. Each request is recorded and answered by a handler.
class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string target; // path and query as sent
        std::string version;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::string Header(std::string_view name) const; // first match, case-insensitive; "" if none
        bool HasHeader(std::string_view name) const;
    };
    enum class Action { Reply, Reset, Close };
    struct Reply {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0}; // waited before answering; a client that leaves ends it
        Action action = Action::Reply;
        std::string location; // sent as a Location header when set (redirects)
    };
    using Handler = std::function<Reply(const Request&)>;

    // With a certificate and key (PEM files), the server speaks TLS.
    explicit TestHttpServer(Handler handler, const std::string& certFile = "", const std::string& keyFile = "");
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(std::string_view target = "/") const;
    std::vector<Request> Requests();
    // Connections the client closed while the server was still waiting to answer.
    int ClientsGoneEarly() const { return goneEarly_.load(); }
    // Waits (bounded) until `n` clients have gone early.
    bool WaitClientsGoneEarly(int n, std::chrono::milliseconds limit);

private:
    struct Connection;
    void Serve();
    void Handle(int fd);

    Handler handler_;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls_{nullptr, SSL_CTX_free};
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> goneEarly_{0};
    std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

} // namespace test

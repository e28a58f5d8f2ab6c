/*
 * Drives AsyncHttpRequest and the blocking WebUtility calls against local test servers, then
 * compares what the server received with what the caller was told. For asynchronous requests a
 * Reports object is attached before the start and collects the callbacks under a mutex, so a test
 * can wait for the first report and later check that no second one came. HttpTest resets the
 * shared CA bundle around each test and expects the shared worker to end up idle. TlsTest builds
 * on it with certificates made once for its suite.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "game/net/AsyncHttpRequest.h"
#include "game/net/HttpRequestForm.h"
#include "game/net/HttpSettings.h"
#include "game/net/HttpWorker.h"
#include "game/net/MD5Helper.h"
#include "game/net/WebUtility.h"
#include "tests/game/net/TestHttpServer.h"
#include "tests/game/net/ToolRunner.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using Server = test::TestHttpServer;

// Every report of one request, so a test sees a second (late) one too.
class Reports {
public:
    // The callback keeps a pointer to this object, so it must outlive any report of the request.
    // Attach before the start, or a quick report is lost.
    void Attach(AsyncHttpRequest& request) {
        request.onResponse = [this](AsyncHttpRequest& r) {
            std::lock_guard lock(mutex_);
            ++count_;
            // Error and response are copied, so a test reads them without touching the request. A
            // second report would overwrite them, but the count would show it.
            error_ = r.error();
            response_ = r.response();
            changed_.notify_all();
        };
    }
    // Bounded wait for the first report.
    bool Wait(std::chrono::milliseconds limit = 10s) {
        std::unique_lock lock(mutex_);
        // The predicate covers a report that arrived before the wait began and ignores spurious
        // wake-ups. The result is false if the limit passes first.
        return changed_.wait_for(lock, limit, [&] { return count_ > 0; });
    }
    int count() {
        std::lock_guard lock(mutex_);
        return count_;
    }
    std::string error() {
        std::lock_guard lock(mutex_);
        return error_;
    }
    std::string response() {
        std::lock_guard lock(mutex_);
        return response_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
    std::string error_, response_;
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument overwrites a value already set in the environment.
        setenv("NO_PROXY", "127.0.0.1,localhost", 1); // loopback only, never through a proxy
        // The bundle is shared by the whole process, so one left by a TLS test would affect the
        // next test.
        HttpSettings::SetCaBundle("");
    }
    void TearDown() override {
        HttpSettings::SetCaBundle("");
        // Every transfer of the test has ended or was stopped.
        for (int i = 0; i < 200 && HttpWorker::Instance().Pending() > 0; ++i) std::this_thread::sleep_for(10ms);
        // The loop above waits at most 200 times 10 ms, about 2 s. A transfer still pending after
        // that fails the test that started it.
        EXPECT_EQ(HttpWorker::Instance().Pending(), 0u);
    }

    // Sends a request built by `send` and waits for its report.
    static std::shared_ptr<AsyncHttpRequest> Send(const std::string& url, Reports& reports,
                                                  const std::function<void(AsyncHttpRequest&)>& send) {
        // The handler is attached before `send` runs, because the report may come as soon as the
        // request starts.
        auto request = AsyncHttpRequest::Create(url);
        reports.Attach(*request);
        send(*request);
        // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(reports.Wait());
        return request;
    }
};

Server::Handler Echo(std::string body = "ok") {
    // Answers with a fixed body, whatever the request holds. The body is captured by value because
    // the handler outlives this call.
    return [body](const Server::Request&) { return Server::Reply{200, body}; };
}

struct QueryRecord {
    int a = 1;
    std::string b;
    bool on = true;
    // The order of these calls sets the order of the pairs in the query.
    static void Describe(vr::RecordBuilder<QueryRecord>& r) { r.field("a", &QueryRecord::a).field("b", &QueryRecord::b).field("on", &QueryRecord::on); }
};

TEST(HttpRequestForm, RecordFieldsAsPairs) {
    // A field without a value is kept as "b=" and not dropped.
    const HttpFields fields{{"a", "1"}, {"b", std::nullopt}};
    EXPECT_EQ(HttpRequestForm::GetString(fields), "a=1&b=");
    EXPECT_EQ(AsyncHttpRequest::CombineQueryUrl("http://h/p", fields), "http://h/p?a=1&b=");
    EXPECT_EQ(AsyncHttpRequest::CombineQueryUrl("http://h/p", {}), "http://h/p");
    // A URL that already has a query is continued with "&" instead of a second "?".
    EXPECT_EQ(AsyncHttpRequest::CombineQueryUrl("http://h/p?x=0", fields), "http://h/p?x=0&a=1&b=");
    EXPECT_EQ(HttpRequestForm::GetString({}), "");
    // Booleans are written as "True" with a capital letter, and an empty string gives "b=".
    EXPECT_EQ(HttpRequestForm::GetString(HttpRequestForm::Fields(QueryRecord{})), "a=1&b=&on=True");
}

TEST(HttpRequestForm, KeepsValidBytesAndStopsInjection) {
    // Valid values pass byte for byte, pre-encoded ones and UTF-8 included.
    EXPECT_EQ(HttpRequestForm::GetString({{"name", "跑者%20one"}, {"k", "a=b"}}), "name=跑者%20one&k=a=b");
    // What would start another pair, end the query or break the line is neutralised.
    EXPECT_EQ(HttpRequestForm::GetString({{"v", "1&admin=1#x y"}}), "v=1%26admin=1%23x%20y");
    EXPECT_EQ(HttpRequestForm::GetString({{"a=b", "1"}}), "a%3Db=1");
    // The explicit length 3 keeps the null byte, where a plain literal would stop at "x".
    for (const std::string& bad : {std::string("x\r\nSet-Cookie: 1"), std::string("x\n"), std::string("x\r"),
                                   std::string("x\0y", 3)}) {
        EXPECT_THROW(HttpRequestForm::GetString({{"v", bad}}), std::invalid_argument);
        EXPECT_THROW(HttpRequestForm::GetString({{bad, "v"}}), std::invalid_argument);
    }
}

TEST(AsyncHttpRequest, TimeoutSetting) {
    // Nothing is sent in this test, so the address needs no server behind it.
    auto request = AsyncHttpRequest::Create("http://127.0.0.1:1/");
    EXPECT_EQ(request->Timeout(), 10000);
    try {
        request->SetTimeout(0);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "timeout 0 <= 0");
    }
    EXPECT_THROW(request->SetTimeout(-5), std::invalid_argument);
    request->SetTimeout(250);
    EXPECT_EQ(request->Timeout(), 250);
}

TEST_F(HttpTest, SendsQueryFormAndHeadersAsGiven) {
    Server server(Echo("done"));
    Reports get;
    // The report is awaited inside Send, so the requests reach the server one by one and can be
    // checked by index below.
    Send(AsyncHttpRequest::CombineQueryUrl(server.Url("/q"), {{"a", "1"}, {"b", std::nullopt}, {"c", "x&y"}}), get,
         [](AsyncHttpRequest& r) {
             // A header without a value is still sent, with an empty value.
             r.AddHeaders({{"X-Token", "abc 123"}, {"X-Empty", std::nullopt}});
             r.GET();
         });
    EXPECT_EQ(get.response(), "done");
    EXPECT_EQ(get.error(), "");

    Reports form;
    // Naming HttpFields makes this a list of pairs, encoded just like a query.
    Send(server.Url("/form"), form, [](AsyncHttpRequest& r) { r.POSTForm(HttpFields{{"a", "1"}, {"b", std::nullopt}}); });
    Reports empty;
    // A POST without a body still has to announce a length of 0.
    Send(server.Url("/empty"), empty, [](AsyncHttpRequest& r) { r.POST(); });
    Reports text;
    Send(server.Url("/text"), text, [](AsyncHttpRequest& r) { r.POST("体能 ok"); });

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].target, "/q?a=1&b=&c=x%26y");
    EXPECT_EQ(received[0].Header("X-Token"), "abc 123");
    EXPECT_TRUE(received[0].HasHeader("X-Empty"));
    EXPECT_EQ(received[0].Header("X-Empty"), "");
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].body, "a=1&b=");
    EXPECT_EQ(received[1].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received[2].body, "");
    EXPECT_EQ(received[2].Header("Content-Length"), "0");
    EXPECT_EQ(received[3].body, "体能 ok");
    // Plain text gets no content type at all, not even the form type that libcurl adds to a POST
    // by default.
    EXPECT_FALSE(received[3].HasHeader("Content-Type"));
}

TEST_F(HttpTest, RefusesHeaderInjection) {
    auto request = AsyncHttpRequest::Create("http://127.0.0.1:1/");
    // The line break would end this header and start a second one of the value's choosing.
    EXPECT_THROW(request->AddHeaders({{"X-A", "v\r\nX-Evil: 1"}}), std::invalid_argument);
    EXPECT_THROW(request->AddHeaders({{"X A", "v"}}), std::invalid_argument);
    try {
        request->AddHeaders({{"X-A\r\nX-Evil", "v"}});
        ADD_FAILURE() << "a header name with a line break was taken";
    } catch (const std::invalid_argument& e) {
        // The control characters appear as visible text, so the error message stays on one line.
        EXPECT_STREQ(e.what(), "not a header name: X-A\\x0D\\x0AX-Evil");
    }
    // A colon would end the name early and push the rest into the value.
    EXPECT_THROW(request->AddHeaders({{"X-A:", "v"}}), std::invalid_argument);
}

TEST_F(HttpTest, WebUtilitySendsJsonAndQueries) {
    Server server([](const Server::Request& r) { return Server::Reply{200, "echo:" + r.body}; });
    long status = 0;
    std::string body, failure;
    // The callbacks write to locals without a lock, and the results are read right after each
    // call. That works because WebUtility reports before it returns.
    const auto onSuc = [&](long s, const std::string& b) { status = s, body = b; };
    const auto onFailed = [&](const std::string& m) { failure = m; };

    nlohmann::ordered_json param = {{"name", "跑者"}, {"level", 7}, {"vip", false}};
    WebUtility::HttpPost(server.Url("/json"), param, 5, onSuc, onFailed);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(failure, "");
    WebUtility::HttpGet(server.Url("/get"), {{"id", "42"}, {"lang", "CN"}}, 5, onSuc, onFailed);
    WebUtility::HttpGet(server.Url("/bare"), {}, 5, onSuc, onFailed);

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].version, "HTTP/1.0");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    // Compared as parsed JSON, so spacing in the sent text does not matter.
    EXPECT_EQ(nlohmann::ordered_json::parse(received[0].body), param);
    EXPECT_EQ(received[1].method, "GET");
    EXPECT_EQ(received[1].target, "/get?id=42&lang=CN");
    EXPECT_EQ(received[1].Header("Content-Type"), "application/text");
    EXPECT_EQ(received[2].target, "/bare");
    // The body is from the last GET, which sent none, so only the prefix is left.
    EXPECT_EQ(body, "echo:");
}

TEST_F(HttpTest, SlowServerTimesOutOnceAndTheTransferStops) {
    // The server answers after 3000 ms, ten times the limit set below, so only the timeout can
    // produce the first report.
    Server server([](const Server::Request&) { return Server::Reply{200, "late", 3000ms}; });
    Reports reports;
    const auto started = std::chrono::steady_clock::now();
    Send(server.Url("/slow"), reports, [](AsyncHttpRequest& r) {
        r.SetTimeout(300);
        r.GET();
    });
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(reports.error(), "504 Gateway Timeout");
    // The lower bound rules out an early report, and the upper one a report that waited for the
    // server.
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 2000ms);
    // The connection is closed at once, long before the server would have answered.
    EXPECT_TRUE(server.WaitClientsGoneEarly(1, 1500ms));
    // Leaves time for a second report to show up before the count is checked.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.response(), "");
}

TEST_F(HttpTest, RefusedConnectionReportsAtOnceWithTheQueryRedacted) {
    Reports reports;
    const std::string url = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/login?token=s3cret";
    const auto started = std::chrono::steady_clock::now();
    Send(url, reports, [](AsyncHttpRequest& r) {
        r.SetTimeout(3000);
        r.GET();
    });
    // Well under the 3000 ms limit, so the report comes from the refused connection and not from
    // the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2000ms);
    // The path stays in the message for diagnosis, but the whole query is replaced, since it may
    // carry a token.
    EXPECT_NE(reports.error().find("/login?[redacted]"), std::string::npos) << reports.error();
    EXPECT_EQ(reports.error().find("s3cret"), std::string::npos);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(reports.count(), 1);
}

TEST_F(HttpTest, RequestThatCannotStartReportsAtOnce) {
    vr::test::LogCapture log;
    Reports reports;
    // The bracket opens an IPv6 address that is never closed, so the URL cannot be parsed.
    auto request = Send("http://[broken", reports, [](AsyncHttpRequest& r) {
        r.SetTimeout(200);
        r.GET();
    });
    EXPECT_NE(reports.error().find("invalid url"), std::string::npos) << reports.error();
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].rfind("web request GET error: ", 0), 0u);
    EXPECT_THROW(request->GET(), std::logic_error); // a second start is refused and reports nothing more
    // Sleeps past the 200 ms limit set above, so a timeout still armed after the failed start
    // would show up as a second report.
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(reports.count(), 1);

    Reports file;
    // The scheme would read a local file, so it must end as an error with no content.
    Send("file:///etc/hostname", file, [](AsyncHttpRequest& r) { r.GET(); });
    EXPECT_NE(file.error(), "");
    EXPECT_EQ(file.response(), "");
}

TEST_F(HttpTest, ResetAndErrorStatusReportAsErrors) {
    Server server([](const Server::Request& r) {
        if (r.target == "/reset") return Server::Reply{200, "", 0ms, Server::Action::Reset};
        return Server::Reply{404, "missing"};
    });
    Reports reset;
    Send(server.Url("/reset"), reset, [](AsyncHttpRequest& r) { r.GET(); });
    EXPECT_NE(reset.error(), "");
    Reports missing;
    Send(server.Url("/missing?key=1"), missing, [](AsyncHttpRequest& r) { r.GET(); });
    // An HTTP error status counts as a failure even though the transfer worked. The message gives
    // the status and the URL without its query.
    EXPECT_EQ(missing.error(), "The remote server returned an error: (404) url: " + server.Url("/missing") + "?[redacted]");

    std::string failure;
    // The success callback may be null.
    WebUtility::HttpGet(server.Url("/reset"), {}, 5, nullptr, [&](const std::string& m) { failure = m; });
    EXPECT_NE(failure, "");
    std::this_thread::sleep_for(100ms);
    // One report each, so a sum of two leaves no room for a repeated one.
    EXPECT_EQ(reset.count() + missing.count(), 2);
}

TEST_F(HttpTest, WebUtilityErrorStatusGoesToOnFailedOnly) {
    // The status to answer is the path: "/404" answers 404.
    Server server([](const Server::Request& r) { return Server::Reply{std::stoi(r.target.substr(1, 3)), "page"}; });
    // The cases take both ends of the 4xx range and two 5xx codes, over GET and POST. The handler
    // reads three digits after the slash, so the query behind them does not disturb it.
    const struct {
        int status;
        bool post;
    } cases[] = {{400, false}, {404, true}, {499, false}, {500, true}, {503, false}};
    for (const auto& c : cases) {
        const std::string path = "/" + std::to_string(c.status);
        SCOPED_TRACE(path);
        bool succeeded = false;
        std::string failure;
        const auto onSuc = [&](long, const std::string&) { succeeded = true; };
        const auto onFailed = [&](const std::string& m) { failure = m; };
        vr::test::LogCapture log;
        if (c.post) WebUtility::HttpPost(server.Url(path + "?token=s3cret"), nlohmann::ordered_json{{"a", 1}}, 5, onSuc, onFailed);
        else WebUtility::HttpGet(server.Url(path + "?token=s3cret"), {}, 5, onSuc, onFailed);
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(failure, "The remote server returned an error: (" + std::to_string(c.status) + ") url: " +
                               server.Url(path) + "?[redacted]");
        // The log line is held to the same rule as the callback message: the token must not appear
        // in it.
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errors()[0].find("s3cret"), std::string::npos);
    }
    // Just below the error range the answer is a success with its status and body.
    long status = 0;
    std::string body;
    // 399 is the last status before the error range, and the failure callback may be null here.
    WebUtility::HttpGet(server.Url("/399"), {}, 5, [&](long s, const std::string& b) { status = s, body = b; }, nullptr);
    EXPECT_EQ(status, 399);
    EXPECT_EQ(body, "page");
}

TEST_F(HttpTest, WebUtilitySendsCustomMethods) {
    Server server([](const Server::Request& r) { return Server::Reply{200, r.method + ":" + r.body}; });
    const nlohmann::ordered_json param = {{"name", "跑者"}, {"level", 7}};
    const struct {
        const char* method;
        // Without a value no body is sent, but the content type header still goes out.
        std::optional<nlohmann::ordered_json> param;
        const char* contentType;
    } cases[] = {{"PUT", param, "application/json"}, {"PATCH", param, "application/merge-patch+json"},
                 {"DELETE", std::nullopt, "application/text"}, {"POST", std::nullopt, "application/json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        std::string body, failure;
        WebUtility::HttpRequest(server.Url("/item/3"), c.method, c.contentType, c.param, 5,
                                [&](long, const std::string& b) { body = b; }, [&](const std::string& m) { failure = m; });
        EXPECT_EQ(failure, "");
        // dump() gives the compact text, and the server must receive exactly these bytes.
        const std::string sent = c.param ? c.param->dump() : "";
        EXPECT_EQ(body, std::string(c.method) + ":" + sent);
        const auto received = server.Requests().back();
        EXPECT_EQ(received.method, c.method);
        EXPECT_EQ(received.target, "/item/3");
        EXPECT_EQ(received.version, "HTTP/1.0");
        EXPECT_EQ(received.Header("Content-Type"), c.contentType);
        EXPECT_EQ(received.body, sent);
    }
    // A method that is not a token would rewrite the request line: refused, nothing sent.
    for (const char* bad : {"GET /admin HTTP/1.1\r\nX-Evil: 1\r\n\r\nGET", "", "PU T"}) {
        std::string failure;
        vr::test::LogCapture log;
        // The refusal reaches the failure callback as a message instead of an exception.
        WebUtility::HttpRequest(server.Url("/item/3"), bad, "application/json", param, 5, nullptr,
                                [&](const std::string& m) { failure = m; });
        EXPECT_EQ(failure.rfind("not an HTTP method", 0), 0u) << failure;
        const auto errors = log.errors();
        ASSERT_EQ(errors.size(), 1u);
        // Its text cannot forge log lines: one break, between the message and the call.
        EXPECT_EQ(std::count(errors[0].begin(), errors[0].end(), '\n'), 1) << errors[0];
        EXPECT_EQ(errors[0].find('\r'), std::string::npos);
    }
    // Only the four valid cases arrived, so the three refused methods sent nothing.
    EXPECT_EQ(server.Requests().size(), std::size(cases));
}

TEST_F(HttpTest, LargeBodiesBothWays) {
    std::string big(20 << 20, '\0');
    // The pattern repeats every 26 bytes, which fits no power-of-two buffer size, so a lost or
    // swapped block would change the text.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char('a' + i % 26);
    // The handler refers to `big`, which is declared before the server and therefore destroyed
    // after it. Uploads are answered with their digest instead of being sent back.
    Server server([&big](const Server::Request& r) { return Server::Reply{200, r.method == "GET" ? big : MD5Helper::MD5(r.body)}; });
    Reports down;
    Send(server.Url("/big"), down, [](AsyncHttpRequest& r) { r.GET(); });
    EXPECT_EQ(down.response().size(), big.size());
    // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing 20 MiB of text.
    EXPECT_TRUE(down.response() == big);

    const std::string upload = big.substr(0, 5 << 20);
    Reports up;
    // Capturing by reference works because Send calls the function before it returns.
    Send(server.Url("/up"), up, [&upload](AsyncHttpRequest& r) { r.POST(upload); });
    EXPECT_EQ(up.response(), MD5Helper::MD5(upload));
}

TEST_F(HttpTest, NonUtf8BodiesReadAsText) {
    Server server(Echo("\xff\xfeok\xc3"));
    Reports reports;
    Send(server.Url("/bytes"), reports, [](AsyncHttpRequest& r) { r.GET(); });
    // Each undecodable byte becomes one replacement character: the first two, and the last one,
    // which starts a sequence that never continues.
    EXPECT_EQ(reports.response(), "\xEF\xBF\xBD\xEF\xBF\xBDok\xEF\xBF\xBD");

    std::string latin, failure;
    WebUtility::HttpGet(server.Url("/bytes"), {}, 5, [&](long, const std::string& b) { latin = b; }, nullptr, "ISO-8859-1");
    // In ISO-8859-1 each byte is a character of its own, so 0xFF becomes the two UTF-8 bytes C3 BF
    // and nothing is replaced.
    EXPECT_EQ(latin, "\xC3\xBF\xC3\xBEok\xC3\x83");
    WebUtility::HttpGet(server.Url("/bytes"), {}, 5, nullptr, [&](const std::string& m) { failure = m; }, "no-such-code");
    EXPECT_NE(failure.find("unknown text encoding"), std::string::npos);
}

TEST_F(HttpTest, WebUtilityTimeOutStopsTheTransfer) {
    Server server([](const Server::Request&) { return Server::Reply{200, "late", 4000ms}; });
    std::string failure;
    bool succeeded = false;
    const auto started = std::chrono::steady_clock::now();
    // This limit is in seconds, unlike the milliseconds of SetTimeout. One second is far below the
    // 4000 ms the server takes.
    WebUtility::HttpGet(server.Url("/slow"), {}, 1, [&](long, const std::string&) { succeeded = true; },
                        [&](const std::string& m) { failure = m; });
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
    EXPECT_FALSE(succeeded);
    // Leaves out the first letter, so both "Timed out" and "timed out" match.
    EXPECT_NE(failure.find("imed out"), std::string::npos) << failure;
    EXPECT_TRUE(server.WaitClientsGoneEarly(1, 1500ms));
    // A limit of zero goes to the failure callback, whereas SetTimeout throws for the same value.
    WebUtility::HttpGet(server.Url("/"), {}, 0, nullptr, [&](const std::string& m) { failure = m; });
    EXPECT_EQ(failure, "timeout 0 <= 0");
}

TEST_F(HttpTest, ManyRequestsAtOnceEachReportOnce) {
    // Answering with the path ties each response to its own request, so a mix-up between transfers
    // would show.
    Server server([](const Server::Request& r) { return Server::Reply{200, r.target}; });
    constexpr int kCount = 24;
    // Sized once and never grown, because a Reports holds a mutex and cannot be moved. The
    // callbacks also keep pointers to these elements.
    std::vector<Reports> reports(kCount);
    std::vector<std::shared_ptr<AsyncHttpRequest>> requests;
    std::vector<std::thread> senders;
    for (int i = 0; i < kCount; ++i) requests.push_back(AsyncHttpRequest::Create(server.Url("/" + std::to_string(i))));
    for (int i = 0; i < kCount; ++i) {
        reports[size_t(i)].Attach(*requests[size_t(i)]);
        // Indexes 0, 3, 6 and so on up to 21 get 1 ms, which is 8 of the 24 requests.
        requests[size_t(i)]->SetTimeout(i % 3 == 0 ? 1 : 8000); // some time out while others answer
    }
    // The index is captured by value, since the loop changes it while the threads run.
    for (int i = 0; i < kCount; ++i) senders.emplace_back([&requests, i] { requests[size_t(i)]->GET(); });
    for (auto& t : senders) t.join();
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(reports[size_t(i)].Wait()) << i;
        // A request with a 1 ms limit may still finish in time, so the body is checked only where
        // no error came.
        if (reports[size_t(i)].error().empty()) {
            EXPECT_EQ(reports[size_t(i)].response(), "/" + std::to_string(i));
        }
    }
    // Waits for late reports, above all from requests whose timeout raced with their answer.
    std::this_thread::sleep_for(300ms);
    for (auto& r : reports) EXPECT_EQ(r.count(), 1);
}

// Certificates made with the openssl command line for this run only.
class TlsTest : public HttpTest {
protected:
    static void SetUpTestSuite() {
        dir_ = new test::TempDir();
        const auto q = [](const char* name) { return test::Quote(*dir_ / name); };
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        // Makes two separate authorities. Only "ca" signs the server certificate, and "other"
        // serves as the one that does not match.
        for (const char* ca : {"ca", "other"})
            test::RunTool("openssl req -x509" + ec + " -keyout " + q((std::string(ca) + ".key").c_str()) + " -out " +
                          q((std::string(ca) + ".pem").c_str()) + " -days 2 -subj '/CN=Vital Run Test " + ca +
                          "' -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign");
        // The client compares the host in the URL with these names, so the address has to be
        // listed as an IP entry.
        test::WriteText(*dir_ / "ext.cnf",
                        "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
        // Creates the server key and a signing request. The next command turns the request into a
        // certificate, so it needs this output, the CA files and ext.cnf.
        test::RunTool("openssl req" + ec + " -keyout " + q("server.key") + " -out " + q("server.csr") + " -subj /CN=127.0.0.1");
        test::RunTool("openssl x509 -req -in " + q("server.csr") + " -CA " + q("ca.pem") + " -CAkey " + q("ca.key") +
                      " -CAcreateserial -days 2 -extfile " + q("ext.cnf") + " -out " + q("server.pem"));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string File(const char* name) { return (*dir_ / name).string(); }
    static test::TempDir* dir_;
};
test::TempDir* TlsTest::dir_ = nullptr;

TEST_F(TlsTest, TrustedTestCaIsAccepted) {
    Server server(Echo("secure"), File("server.pem"), File("server.key"));
    // The test authority is in no system store, so it has to be named before the request starts.
    HttpSettings::SetCaBundle(File("ca.pem"));
    Reports reports;
    Send(server.Url("/tls"), reports, [](AsyncHttpRequest& r) { r.GET(); });
    EXPECT_EQ(reports.error(), "");
    EXPECT_EQ(reports.response(), "secure");
}

TEST_F(TlsTest, RedirectsStayEncrypted) {
    // Declared before the TLS server, whose handler refers to it, so it is also destroyed later.
    Server plain(Echo("plain"));
    Server secure([&](const Server::Request& r) {
        Server::Reply reply;
        reply.status = 302;
        reply.location = r.target == "/down" ? plain.Url("/landed") : "/landed";
        // Replaces the whole reply, status and location included. Otherwise "/landed" would
        // redirect to itself again and again.
        if (r.target == "/landed") reply = {.body = "still secure"};
        return reply;
    }, File("server.pem"), File("server.key"));
    HttpSettings::SetCaBundle(File("ca.pem"));
    Reports within;
    // "/across" is sent to the relative "/landed", so the client stays on the same TLS server and
    // the redirect is followed.
    Send(secure.Url("/across"), within, [](AsyncHttpRequest& r) { r.GET(); });
    EXPECT_EQ(within.error(), "");
    EXPECT_EQ(within.response(), "still secure");

    Reports down;
    Send(secure.Url("/down"), down, [](AsyncHttpRequest& r) {
        // Gives the redirect something to leak: a followed step to the plain server could carry
        // this header along.
        r.AddHeaders({{"X-Token", "secret"}});
        r.GET();
    });
    EXPECT_NE(down.error(), "");
    // The error alone would not prove this, as the request might have failed after it was sent.
    EXPECT_TRUE(plain.Requests().empty()) << "the token went out in plain text";
}

TEST_F(TlsTest, UnknownCaIsRefused) {
    Server server(Echo("secure"), File("server.pem"), File("server.key"));
    // A well-formed authority that did not sign the server certificate, so the refusal is about
    // trust and not about an unreadable file.
    HttpSettings::SetCaBundle(File("other.pem"));
    Reports reports;
    auto request = AsyncHttpRequest::Create(server.Url("/tls"));
    reports.Attach(*request);
    // Turning verification off on the raw handle does not survive the start.
    curl_easy_setopt(request->webRequest(), CURLOPT_SSL_VERIFYPEER, 0L);
    request->GET();
    ASSERT_TRUE(reports.Wait());
    EXPECT_NE(reports.error().find("certificate"), std::string::npos) << reports.error();
    EXPECT_EQ(reports.response(), "");

    std::string failure;
    // The blocking calls have to apply the same bundle and the same check.
    WebUtility::HttpGet(server.Url("/tls"), {}, 5, nullptr, [&](const std::string& m) { failure = m; });
    EXPECT_NE(failure.find("certificate"), std::string::npos) << failure;
    // The certificate is refused during the handshake, before any HTTP request is sent, so the
    // server has recorded none.
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace

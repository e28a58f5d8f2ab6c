/*
 * Checks the exchange between the game and its native host, above all the quit question behind the
 * back button. Back sends the request through AndroidSDKController; in a later frame the desktop
 * host calls the function given to it in Make, which counts the question and parks its answer in
 * pendingAnswer. A test answers through that function or hands a message straight to
 * SDKCallback::Receive, and the outcome lands in got. Frames must run between Back and
 * pendingAnswer, since the function is empty until the host has asked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/sdk/AndroidSDKController.h"
#include "game/sdk/DesktopNativeHost.h"
#include "game/sdk/SDKCallback.h"
#include "tests/support/LogCapture.h"

namespace {

using Strings = std::vector<std::string>;

// The bridge over a desktop host whose quit question the test answers.
class NativeBridgeTest : public ::testing::Test {
protected:
    void Make(std::string storeUrl = "https://vitalrun.example/store") {
        auto host = std::make_unique<DesktopNativeHost>(
            [this](std::function<void(bool)> answer) {
                ++asked;
                // Parking the answer leaves the question open for as long as the test wants.
                pendingAnswer = std::move(answer);
            },
            std::move(storeUrl));
        sdk = std::make_unique<AndroidSDKController>(std::move(host));
    }
    void Back() {
        sdk->OnBackPressed([this] { got.push_back("quit"); }, [this](const std::string& r) { got.push_back("stay:" + r); });
    }
    // Receive looks at who sent a message, so tests need the very host that the bridge uses.
    const INativeHost& Host() { return *sdk->NativeManager().nativeAdManager(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }

    vr::Engine engine;
    vr::test::LogCapture log;
    std::unique_ptr<AndroidSDKController> sdk;
    int asked = 0;
    std::function<void(bool)> pendingAnswer;
    Strings got;
};

TEST_F(NativeBridgeTest, TheBackButtonAsksInTheNextFrameAndGetsOneAnswer) {
    struct Row {
        bool quit;
        Strings want;
    };
    for (const Row& row : {Row{true, {"quit"}}, Row{false, {"stay:cancel"}}}) {
        got.clear();
        asked = 0;
        Make();
        Back();
        EXPECT_EQ(asked, 0) << "the host runs the call after it returned";
        Frames(1);
        EXPECT_EQ(asked, 1);
        Back(); // pressed again while the question is open
        Frames(2);
        EXPECT_EQ(asked, 1);
        pendingAnswer(row.quit);
        // The same answer twice: the first one uses up the request, so got keeps a single entry.
        pendingAnswer(row.quit);
        EXPECT_EQ(got, row.want);
        EXPECT_FALSE(sdk->Callback()->Receive(Host(), "OnExitResult", "exit")) << "nothing waits any more";
        EXPECT_EQ(got, row.want);
    }
}

TEST_F(NativeBridgeTest, AnyAnswerButExitStaysAndKeepsTheTextAsData) {
    Make();
    const std::string hostile = "{0}%n\nforged\xC0" + std::string(1 << 20, 'x');
    Back();
    // No frame has run, so the host has not asked yet. The request already waits from the moment
    // Back returns, and an answer is accepted.
    ASSERT_TRUE(sdk->Callback()->Receive(Host(), "OnExitResult", hostile));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].rfind("stay:{0}%n\nforged\xEF\xBF\xBDxxx", 0), 0u);
    // 5 is the length of "stay:", 4096 the most that is kept of the host's text.
    EXPECT_LE(got[0].size(), 5u + 4096u);
    for (const auto& line : log.all()) EXPECT_EQ(line.find('\n'), std::string::npos) << line.substr(0, 80);
}

TEST_F(NativeBridgeTest, StrayMessagesAreDropped) {
    Make();
    // Of the same type as the bridge's host but another object, which is enough to be refused.
    DesktopNativeHost stranger;
    Back();
    SDKCallback* callback = sdk->Callback();
    struct Row {
        const char* name;
        const INativeHost* from;
        std::string method;
        bool accepted;
    };
    const Row rows[] = {
        {"another host", &stranger, "OnExitResult", false},
        {"an unknown message", &Host(), "Quit", false},
        {"a login nobody asked for", &Host(), "OnLoginResult", false},
        {"a test line", &Host(), "TestCallback", true},
    };
    // Each row carries "exit", so a message taken for the quit answer by mistake would show up as
    // "quit" in got.
    for (const Row& row : rows) EXPECT_EQ(callback->Receive(*row.from, row.method, "exit"), row.accepted) << row.name;
    EXPECT_TRUE(got.empty());
    // Dropped messages must not use up the request that Back left waiting.
    EXPECT_TRUE(callback->ExitPending());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(NativeBridgeTest, ALoginAnswerIsDeliveredOnce) {
    Make();
    SDKCallback* callback = sdk->Callback();
    callback->SetLoginCallback([this](const std::string& r) { got.push_back("login:" + r); });
    EXPECT_TRUE(callback->Receive(Host(), "OnLoginResult", "ok"));
    // The first answer removes the login callback, so the second finds nobody waiting and is
    // refused.
    EXPECT_FALSE(callback->Receive(Host(), "OnLoginResult", "again"));
    EXPECT_EQ(got, (Strings{"login:ok"}));
}

TEST_F(NativeBridgeTest, StorePageIdentityCheckAndTheRest) {
    Make();
    sdk->GotoMarket();
    sdk->RealVerify();
    sdk->NativeManager().Login();
    // The host acts on a call in a later frame, so one has to pass before the report and the log
    // are read.
    Frames(1);
    EXPECT_EQ(engine.report()["urls"], nlohmann::json::array({"https://vitalrun.example/store"}));
    EXPECT_EQ(engine.report()["sdk"]["realVerify"], "unavailable");
    EXPECT_TRUE(log.contains("Login not available"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(NativeBridgeTest, AStorePageThatIsNotHttpsIsRefused) {
    Make("http://vitalrun.example/store");
    sdk->GotoMarket();
    Frames(1);
    // A refused page leaves no "urls" entry at all, not even an empty list.
    EXPECT_FALSE(engine.report().contains("urls"));
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(NativeBridgeTest, WithoutAHostNothingWaits) {
    sdk = std::make_unique<AndroidSDKController>(nullptr);
    Back();
    Frames(2);
    // With no host to answer, a request left waiting would never end, so none is kept and neither
    // callback runs.
    EXPECT_FALSE(sdk->Callback()->ExitPending());
    EXPECT_TRUE(got.empty());
}

TEST_F(NativeBridgeTest, TheCallbackObjectComesBackWhenItWasDestroyed) {
    Make();
    // Destroys the object that receives the host's answers. Back has to bring it back before it
    // asks, or the answer below would have nowhere to go.
    sdk->Callback()->gameObject()->destroyNow();
    Back();
    Frames(1);
    ASSERT_EQ(asked, 1);
    pendingAnswer(true);
    EXPECT_EQ(got, (Strings{"quit"}));
}

} // namespace

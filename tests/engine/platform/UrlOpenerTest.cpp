/*
 * Checks which links UrlOpener accepts, and what Open() does with them in a headless engine. The
 * table tests the rule by itself. The second test goes through Open() with a live Engine, whose
 * report must list the accepted link while the refused one leaves a single error in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/UrlOpener.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(UrlOpenerTest, OnlyPlainHttpsLinksAreAllowed) {
    struct Row {
        std::string url;
        bool allowed;
    };
    // The last row is too long whatever the limit is, as its 18 leading characters come on top of
    // kMaxLength.
    const Row rows[] = {
        {"https://vitalrun.example/review", true},
        {"HTTPS://vitalrun.example/a?b=c&d=%20e#f", true},
        {"http://vitalrun.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"https://a.example/ --new-window", false},
        {"https://a.example/\n", false},
        {"https://a.example/\\..\\", false},
        {"https://a.example/\xC3\xA9", false},
        {" https://a.example/", false},
        {"", false},
        {"https://a.example/" + std::string(vr::UrlOpener::kMaxLength, 'x'), false},
    };
    for (const Row& row : rows) EXPECT_EQ(vr::UrlOpener::IsAllowed(row.url), row.allowed) << row.url;
}

TEST(UrlOpenerTest, HeadlessRunsRecordTheLinkAndRefuseOthersWithOneEscapedError) {
    vr::Engine engine;
    vr::test::LogCapture log;
    EXPECT_TRUE(vr::UrlOpener::Open("https://vitalrun.example/store"));
    EXPECT_FALSE(vr::UrlOpener::Open("http://vitalrun.example/\nforged line"));
    EXPECT_EQ(engine.report()["urls"], nlohmann::json::array({"https://vitalrun.example/store"}));
    ASSERT_EQ(log.errors().size(), 1u);
    // The line break is logged as the four characters \x0A, so a link cannot begin a log line of
    // its own.
    EXPECT_NE(log.errors()[0].find("http://vitalrun.example/\\x0Aforged line"), std::string::npos) << log.errors()[0];
}

} // namespace

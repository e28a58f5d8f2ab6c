/*
 * Pins down the exact texts that the debug helpers produce for collections and single values, and
 * where log calls end up. The formatter cases compare strings, while the log cases capture the
 * engine log and look at what arrived. Errors arrive there from whichever thread logs them here,
 * whereas info messages stay out until a switch is turned on.
 */
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/util/GameDebug.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(GameDebugFormatters, WriteTheExactTexts) {
    const int* none = nullptr;
    const int two = 2;
    const std::vector<const int*> withEmpty{&two, none};
    const std::map<std::string, int> dict{{"a", 1}, {"b", 2}};
    const std::map<int, int> emptyDict;
    const std::list<std::string> words{"x", "y"};
    // Each element is followed by its separator, the last one included, so 1, 2, 3 gives "[1, 2,
    // 3, ]". The flag swaps the separator for a line break. Nested lists have no brackets: the row
    // {1, 2.5} becomes "1,2.5," and a line break. An empty list still gives "[]", but an empty
    // dictionary gives an empty text.
    struct {
        std::string expected, actual;
    } cases[] = {
        {"[]", GameDebug::GetArrStr(std::vector<int>{}, false)},
        {"[1, 2, 3, ]", GameDebug::GetArrStr(std::vector<int>{1, 2, 3}, false)},
        {"[1\n2\n]", GameDebug::GetArrStr(std::vector<int>{1, 2}, true)},
        {"[2, null, ]", GameDebug::GetArrStr(withEmpty, false)},
        {"[x, y, ]", GameDebug::GetListStr(words)},
        {"[x\ny\n]", GameDebug::GetListStr(words, true)},
        {"[0.5, True, ]", GameDebug::GetArrStr(std::vector<std::string>{"0.5", "True"}, false)},
        {"[a:1],[b:2],", GameDebug::GetDictStr(dict, false)},
        {"[a:1]\n[b:2]\n", GameDebug::GetDictStr(dict, true)},
        {"", GameDebug::GetDictStr(emptyDict, false)},
        {"1,2.5,\n-3,\n", GameDebug::GetArrStr(std::vector<std::vector<float>>{{1.f, 2.5f}, {-3.f}})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual);
    EXPECT_EQ(GameDebug::GetListStr(words), GameDebug::GetArrStr(words, false));
}

TEST(GameDebugFormatters, TextFormOfValues) {
    vr::Engine engine;
    vr::SceneObject* hero = vr::SceneObject::create("Hero");
    const vr::Handle<vr::SceneObject> handle(hero);
    const std::shared_ptr<int> shared = std::make_shared<int>(4);
    const std::optional<int> nothing;
    EXPECT_EQ("[Hero, 4, null, (1.00, 2.50, -3.00), ]",
              GameDebug::GetArrStr(std::vector<std::string>{TextForm::Of(handle), TextForm::Of(shared), TextForm::Of(nothing),
                                                            TextForm::Of(vr::Vector3(1, 2.5f, -3))},
                                   false));
    hero->destroyNow();
    // The handle itself was not changed; it reads as null because its object is gone.
    EXPECT_EQ("null", TextForm::Of(handle));
}

TEST(GameDebugLog, ErrorsReachTheEngineLogFromAnyThreadInfoStaysSilent) {
    vr::test::LogCapture log;
    GameDebug::Log("info", "battle1");
    GameDebug::LogShowy(42);
    GameDebug::LogNotes(std::vector<int>{1});
    EXPECT_TRUE(log.all().empty());

    std::thread worker([] { GameDebug::LogError(std::string("from a worker"), "ignored"); });
    // Joining here fixes the order of the two errors checked below.
    worker.join();
    GameDebug::LogException(std::runtime_error("boom"));
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 2u);
    // The second argument does not show up in an error, whereas the info call in the next test
    // puts it in front as "[b7]".
    EXPECT_EQ(errors[0], "from a worker");
    EXPECT_EQ(errors[1], "boom\nstd::runtime_error");
}

TEST(GameDebugLog, DeveloperSwitchRoutesInfoToTheEngineLog) {
    vr::test::LogCapture log;
    GameDebug::SetInfoEnabled(true);
    GameDebug::Log(3.5f);
    GameDebug::Log("hit", "b7");
    // The switch is static state that outlasts this test, so it is turned off again before
    // anything is checked.
    GameDebug::SetInfoEnabled(false);
    EXPECT_EQ(log.all(), (std::vector<std::string>{"3.5", "[b7] hit"}));
    EXPECT_TRUE(log.errors().empty());
}

} // namespace

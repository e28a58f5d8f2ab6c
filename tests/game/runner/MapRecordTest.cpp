/*
 * Checks how a runner's map record is read from JSON and written back. Good text must survive
 * parsing, saving and parsing again, while malformed text must give no record and a single logged
 * error. The first two tests call the parser directly; the last goes through the scene that the
 * fixture builds.
 */
#include "game/runner/GameBattleMapData.h"
#include "game/runner/MBattle3DScene.h"
#include "tests/game/runner/RunnerTestKit.h"

namespace runner_test {
namespace {

TEST(MapRecord, ColonyPositionsAreReadAndKeptOnSave) {
    vr::test::LogCapture log;
    auto r = BattleMapData::Parse<GameBattleMapData>(
        R"({"mapId": 91, "maxZ": 300, "bugsColonyPosArr": [{"x": 1, "y": 0, "z": 2.5}, {"x": -1}]})", "m.bytes");
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->bugsColonyPosArr);
    ASSERT_EQ(r->bugsColonyPosArr->size(), 2u);
    // The second entry gives only x, so its absent y and z must read as 0.
    EXPECT_EQ((*r->bugsColonyPosArr)[1], Vector3Data(-1, 0, 0));
    auto again = BattleMapData::Parse<GameBattleMapData>(r->ToBytes(), "again");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bugsColonyPosArr, r->bugsColonyPosArr);
    EXPECT_FLOAT_EQ(again->maxZ, 300);
    EXPECT_TRUE(log.errors().empty());
}

TEST(MapRecord, BadShapesAndBytesGiveAnErrorNamingTheFileAndNoRecord) {
    const char* cases[] = {
        R"({"mapId": 1, "bugsColonyPosArr": {"x": 1}})",
        R"({"mapId": 1, "bugsColonyPosArr": [[1, 2, 3]]})",
        R"({"mapId": 1, "bugsColonyPosArr": [{"x": "far"}]})",
        "{\"mapId\": 1, \"name\": \"\xff\xfe\"}",
        "[1, 2]",
    };
    for (const char* bytes : cases) {
        // A fresh capture for each case, so the count of one error covers that case alone.
        vr::test::LogCapture log;
        EXPECT_FALSE(BattleMapData::Parse<GameBattleMapData>(bytes, "地图_1.bytes")) << bytes;
        ASSERT_EQ(log.errors().size(), 1u) << bytes;
        EXPECT_NE(log.errors()[0].find("地图_1.bytes"), std::string::npos) << log.errors()[0];
    }
}

TEST_F(RunnerFixture, TheLevelSceneReadsAndWritesTheRunnersRecord) {
    Build();
    // A null position list is accepted: a record still comes back, and it is of the runner's
    // derived type.
    auto read = scene->ReadData(R"({"mapId": 91, "bugsColonyPosArr": null})", "x");
    EXPECT_TRUE(dynamic_cast<GameBattleMapData*>(read.get()));
    auto saved = BattleMapData::Parse<GameBattleMapData>(scene->GetSaveData(), "saved");
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->minX, -2.5f);
    EXPECT_FLOAT_EQ(saved->maxZ, 300);
}

} // namespace
} // namespace runner_test

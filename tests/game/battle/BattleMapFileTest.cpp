/*
 * Checks how battle map data and level templates are found, parsed, refused and written back. The
 * data tests put a file into an asset tree and load it through a scene, or hand text straight to
 * the parser, then compare both the returned record and the captured error log. The level tests
 * build a whole scene from a JSON template, under an offset parent or at a given screen size, and
 * inspect what it yields. Each fixture test gets its own engine, log and tree objects, so error
 * counts start from zero.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/PosSign.h"
#include "tests/engine/assets/AssetTree.h"
#include "tests/game/battle/BattleTestKit.h"

namespace battle_test {
namespace {

class MapFile : public BattleFixture {
protected:
    vr::test::AssetTree tree;

    // MapDataPath returns a path without an extension, such as "Data/Shared/Map/Battle/地图_7", so
    // the ".bytes" of the file on disk is added here.
    void WriteMap(int mapId, const std::string& text) const {
        tree.write(Battle3DScene::MapDataPath(mapId) + ".bytes", text);
    }
    std::string ReadFile(const std::string& relative) const {
        // u8path keeps the UTF-8 name intact on platforms whose narrow paths use another encoding.
        // Binary mode prevents newline translation, so the result can be compared byte for byte. A
        // file that cannot be opened yields an empty string.
        std::ifstream in(tree.dir() / std::filesystem::u8path(relative), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Only the prefab name pads the id to two digits: 7 gives "地图_7" for the data but "07.prefab" for
// the scene, while 12 reads the same in both.
TEST(MapPaths, FollowTheMapIdRules) {
    struct Case {
        int id;
        const char* map;
        const char* scene;
        const char* edit;
    } cases[] = {
        {7, "Data/Shared/Map/Battle/地图_7", "Scene/Battle/场景/07.prefab",
         "Assets/Resources/Data/Shared/Map/Battle/地图_7.bytes"},
        {12, "Data/Shared/Map/Battle/地图_12", "Scene/Battle/场景/12.prefab",
         "Assets/Resources/Data/Shared/Map/Battle/地图_12.bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Battle3DScene::MapDataPath(c.id), c.map);
        EXPECT_EQ(Battle3DScene::ScenePrefabPath(c.id), c.scene);
        EXPECT_EQ(Battle3DScene::MapEditDataSavePath(c.id), c.edit);
    }
}

TEST_F(MapFile, ReadsMembersInAnyOrderWithDefaultsAndABom) {
    // The first three bytes are the UTF-8 byte order mark, which has to be skipped before the
    // JSON. The 3.0 is a whole number in fractional notation and must fit an integer member,
    // whereas 2.5 is refused in the bad-file cases below.
    WriteMap(7, "\xEF\xBB\xBF{\"maxZ\": 40.5, \"unknown\": [1, {\"x\": 2}], \"mapId\": 7, \"minX\": -3,"
                " \"limitTime\": 60, \"targetScore\": 3.0, \"bugsColonyPosArr\": null}");
    auto* scene = MakeScene();
    auto data = scene->LoadLocalData(7);
    // The emptiness test keeps the failure message itself from indexing an empty list when a load
    // fails without logging.
    ASSERT_NE(data, nullptr) << (log.errors().empty() ? "" : log.errors()[0]);
    EXPECT_EQ(data->mapId, 7);
    EXPECT_EQ(data->limitTime, 60);
    EXPECT_EQ(data->targetScore, 3);
    EXPECT_EQ(data->minX, -3);
    EXPECT_EQ(data->maxX, 0) << "absent reads 0";
    EXPECT_EQ(data->maxZ, 40.5f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(MapFile, WritingAndReadingBackGivesTheSameRecordAndShortestNumbers) {
    vr::SceneObject* root = vr::SceneObject::create("Level");
    root->transform().setPosition({50, 0, 50}); // the file keeps the template's own coordinates
    auto* scene = root->addComponent<Battle3DScene>();
    scene->setMapId(12);
    scene->leftDown = &vr::SceneObject::create("leftDown", &root->transform())->transform();
    scene->rightTop = &vr::SceneObject::create("rightTop", &root->transform())->transform();
    // These are local positions under a root at (50, 0, 50). If world positions were saved, minX
    // would come out near 45.9 instead of -4.1.
    scene->leftDown->setLocalPosition({-4.1f, 0, 0.1f});
    scene->rightTop->setLocalPosition({4.1f, 0, 120.7f});
    // This file holds only the id, so the record cached from it has 0 for every bound. A stale
    // copy returned after the save would therefore fail the comparisons below.
    WriteMap(12, "{\"mapId\": 12}");
    ASSERT_NE(scene->LoadLocalData(12), nullptr); // now cached
    ASSERT_TRUE(scene->SaveLocalData());
    const std::string text = ReadFile("Data/Shared/Map/Battle/地图_12.bytes");
    EXPECT_EQ(text, scene->GetSaveData());
    // The trailing comma is part of the match, so the number must end there. Widening -4.1f to
    // double and printing it in full would give -4.0999999..., which does not match.
    EXPECT_NE(text.find("\"minX\": -4.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"maxZ\": 120.7,"), std::string::npos) << text;
    EXPECT_LT(text.find("\"mapId\""), text.find("\"targetScore\""));
    EXPECT_LT(text.find("\"limitTime\""), text.find("\"minX\""));
    EXPECT_LT(text.find("\"maxZ\""), text.find("\"noBugAreaMinX\""));
    auto back = scene->LoadLocalData(12); // not the cached copy
    ASSERT_NE(back, nullptr);
    // Exact equality is intended: the shortest text that identifies a float must parse back to the
    // same float.
    EXPECT_EQ(back->minX, -4.1f);
    EXPECT_EQ(back->minZ, 0.1f);
    EXPECT_EQ(back->maxZ, 120.7f);
    EXPECT_EQ(back->ToBytes(), text);
    for (const auto& entry : std::filesystem::directory_iterator(tree.dir() / "Data/Shared/Map/Battle"))
        EXPECT_EQ(entry.path().extension(), ".bytes") << "no temporary file is left: " << entry.path();
    EXPECT_TRUE(log.errors().empty());
}

struct BadFile {
    const char* name;
    std::string text;
    const char* error; // the part after the path
};

// A game's record with the colony positions of its bugs.
struct ColonyMapData : BattleMapData {
    // The optional keeps a null array apart from an empty one.
    std::optional<std::vector<Vector3Data>> bugsColonyPosArr;
    void ReadMembers(MapFileReader& reader) override {
        // The base reads its own members from the same reader first; without this call mapId, the
        // limits and the bounds would stay unread in the derived record.
        BattleMapData::ReadMembers(reader);
        reader.Vectors("bugsColonyPosArr", bugsColonyPosArr);
    }
};

class BadMapFiles : public BattleFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadMapFiles, GiveOneErrorAndNothing) {
    // The second argument is only a label for messages, so no file is needed and the text reaches
    // the parser exactly as written, broken bytes included.
    auto data = BattleMapData::Parse<ColonyMapData>(GetParam().text, "Maps/5");
    EXPECT_EQ(data, nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], std::string("Map file \"Maps/5\": ") + GetParam().error);
}

// The label in the message is the data path without ".bytes". A null is an error for a number,
// although the colony array accepts it.
TEST_F(MapFile, ABrokenFileReadThroughTheSceneGivesNothing) {
    WriteMap(5, "{\"mapId\": 5, \"minZ\": null}");
    EXPECT_EQ(MakeScene()->LoadLocalData(5), nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "Map file \"Data/Shared/Map/Battle/地图_5\": /minZ: expected a number, found null");
}

TEST(ColonyPositions, ReadAsVectorsOrNothing) {
    // Absent coordinates read as 0, so {"x": 1, "z": -2.5} becomes (1, 0, -2.5) and {} becomes the
    // origin rather than an error.
    auto data = BattleMapData::Parse<ColonyMapData>(R"({"bugsColonyPosArr": [{"x": 1, "z": -2.5}, {}]})", "m");
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->bugsColonyPosArr);
    EXPECT_EQ(*data->bugsColonyPosArr, (std::vector<Vector3Data>{{1, 0, -2.5f}, {0, 0, 0}}));
    auto none = BattleMapData::Parse<ColonyMapData>(R"({"bugsColonyPosArr": null})", "m");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->bugsColonyPosArr);
}

// The enclosing object counts as one level, so Nested(2) gives {"mapId": 5, "x": [[]]}, which is
// three levels deep.
std::string Nested(int depth) {
    return "{\"mapId\": 5, \"x\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Errors about the whole text carry an empty path, those about a member its JSON path. The size is
// 11 + 1048576 + 1 = 1048588 bytes, and byte positions count from 1, which puts the stray brace of
// the syntax case at 13. The integer cases lie one step outside the 32-bit range. 1e39 fits a
// double but not a float, so it fails at its member, while -1e400 fits neither and fails for the
// whole document.
INSTANTIATE_TEST_SUITE_P(
    All, BadMapFiles,
    ::testing::Values(
        BadFile{"TooLarge", "{\"mapId\": 5" + std::string(1 << 20, ' ') + "}",
                "\"\": larger than 1 MiB (1048588 bytes)"},
        BadFile{"InvalidUtf8", "{\"mapId\": 5, \"name\": \"\xC3\x28\"}", "\"\": not valid UTF-8"},
        BadFile{"Overlong", "{\"n\": \"\xC0\xAF\"}", "\"\": not valid UTF-8"},
        BadFile{"CutShort", "{\"n\": \"\xE5\xBC", "\"\": not valid UTF-8"},
        BadFile{"Syntax", "{\"mapId\": 5,}", "\"\": syntax error at byte 13"},
        BadFile{"Empty", "", "\"\": syntax error at byte 1"},
        BadFile{"ArrayRoot", "[1, 2]", "\"\": the root is array, not an object"},
        BadFile{"TooDeep", Nested(32), "\"\": nested deeper than 32 levels"},
        BadFile{"WrongType", "{\"mapId\": 5, \"minX\": \"3\"}", "/minX: expected a number, found string"},
        BadFile{"BoolInt", "{\"limitTime\": true}", "/limitTime: expected an integer, found boolean"},
        BadFile{"Fraction", "{\"targetScore\": 2.5}", "/targetScore: a fraction where an integer is expected"},
        BadFile{"TooBig", "{\"limitTime\": 2147483648}", "/limitTime: out of range for a 32-bit integer"},
        BadFile{"TooSmall", "{\"limitTime\": -2147483649}", "/limitTime: out of range for a 32-bit integer"},
        BadFile{"NegativeId", "{\"mapId\": -5}", "/mapId: a negative id"},
        BadFile{"FloatOverflow", "{\"maxZ\": 1e39}", "/maxZ: not a finite number"},
        BadFile{"DoubleOverflow", "{\"maxZ\": -1e400}", "\"\": a number too large for any type"},
        BadFile{"ColonyNotArray", "{\"bugsColonyPosArr\": 3}",
                "/bugsColonyPosArr: expected an array or null, found number"},
        BadFile{"ColonyItem", "{\"bugsColonyPosArr\": [{\"x\": 1}, {\"y\": \"a\"}]}",
                "/bugsColonyPosArr/1/y: expected a number, found string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapFile, DeepNestingJustInsideTheLimitIsRead) {
    // 31 arrays plus the object make exactly 32 levels, the deepest that is accepted; Nested(32)
    // in the bad-file cases is one more.
    WriteMap(5, Nested(31));
    EXPECT_NE(MakeScene()->LoadLocalData(5), nullptr);
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
}

TEST_F(MapFile, AMissingFileOrAnotherIdIsLogged) {
    auto* scene = MakeScene();
    EXPECT_EQ(scene->LoadLocalData(3), nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "Map file \"Data/Shared/Map/Battle/地图_3\": \"\": not found");
    // Clearing here lets the next check again expect exactly one error.
    log.clear();
    WriteMap(4, "{\"mapId\": 40}");
    auto data = scene->LoadLocalData(4);
    ASSERT_NE(data, nullptr) << "the record is still read";
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "Map file \"Data/Shared/Map/Battle/地图_4\": /mapId: 40 is not the file's id 4");
}

// The marker refs are paths through child names below the root, so renaming "Markers" or its
// children here must be matched in the refs.
const char* kLevelTemplate = R"({
 "name": "Level",
 "components": [{"type": "Battle3DScene", "m_MapId": 7,
                 "leftDown": {"ref": "Markers/LeftDown"}, "rightTop": {"ref": "Markers/RightTop"}}],
 "children": [
  {"name": "CameraRig", "components": [{"type": "BattleCamera"}, {"type": "AudioListener"}],
   "children": [{"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 60}]}]},
  {"name": "逻辑物件", "children": [{"name": "Sign", "components": [{"type": "PosSign"}]}]},
  {"name": "Markers", "children": [{"name": "LeftDown", "position": [-5, 0, 0]},
                                   {"name": "RightTop", "position": [5, 0, 80]}]}
 ]
})";

TEST_F(MapFile, ATemplateByMapIdUnderAnOffsetParentGivesAWorldArea) {
    tree.write("Scene/Battle/场景/07.prefab", kLevelTemplate);
    vr::SceneObject* holder = vr::SceneObject::create("Holder");
    // The markers sit at z 0 and 80 in the template, so with this parent the controller must see
    // 1000 to 1080. The x range is not shifted.
    holder->transform().setPosition({0, 0, 1000});
    Battle3DScene* scene = Battle3DScene::Create(7, &holder->transform());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->mapId(), 7);
    ASSERT_NE(scene->battleCamera(), nullptr);
    EXPECT_NE(scene->Camera(), nullptr);
    ASSERT_NE(scene->logicItemsParent(), nullptr);
    EXPECT_EQ(scene->logicItemsParent()->gameObject()->name(), "逻辑物件");
    auto* c = vr::SceneObject::create("Controller")->addComponent<DecidedController>();
    BattleData data;
    c->Init(&data, 1, scene, nullptr, nullptr);
    EXPECT_FLOAT_EQ(c->minZ(), 1000);
    EXPECT_FLOAT_EQ(c->maxZ(), 1080);
    EXPECT_FLOAT_EQ(c->minX(), -5);
    scene->ClearPosSign();
    frames(1);
    EXPECT_EQ(scene->gameObject()->getComponentInChildren<PosSign>(true), nullptr);
    EXPECT_EQ(scene->gameObject()->getComponentInChildren<vr::AudioListener>(true), nullptr)
        << "a level brings no listener of its own";
    EXPECT_TRUE(log.errors().empty());
}

// Template 8 exists but has no Battle3DScene on its root, and template 9 has no file at all. Both
// give null, and the two messages tell the cases apart.
TEST_F(MapFile, TemplatesWithoutASceneRootOrMissingAreRefused) {
    tree.write("Scene/Battle/场景/08.prefab", R"({"name": "NotALevel"})");
    EXPECT_EQ(Battle3DScene::Create(8, nullptr), nullptr);
    EXPECT_EQ(Battle3DScene::Create(9, nullptr), nullptr);
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[0].find("Scene/Battle/场景/08.prefab"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("no Battle3DScene"), std::string::npos);
    EXPECT_NE(log.errors()[1].find("not found"), std::string::npos);
}

TEST_F(MapFile, CameraFitWidensNarrowScreensOnlyAndCapsTheAngle) {
    tree.write("Scene/Battle/场景/07.prefab", kLevelTemplate);
    // Height 1920 at width 1080 is the shape that keeps the template's 60 degrees, and wider
    // screens keep it too. At 1080x2400 the angle grows by 2400/1920 to 75. The same scaling at
    // 100x2000 would give 675, so the cap of 150 applies.
    struct Case {
        int w, h;
        float fov;
    } cases[] = {{1080, 2400, 75}, {1080, 1920, 60}, {1920, 1080, 60}, {100, 2000, 150}};
    for (const auto& c : cases) {
        // The size must be set before the scene's first frame, because that is when the camera is
        // fitted.
        vr::Renderer::current().setHeadlessScreenSize(c.w, c.h);
        Battle3DScene* scene = Battle3DScene::Create(7, nullptr);
        ASSERT_NE(scene, nullptr);
        frames(1); // fitted at the scene's first frame
        EXPECT_NEAR(scene->Camera()->fieldOfView, c.fov, 1e-3f) << c.w << "x" << c.h;
        scene->gameObject()->destroy();
    }
}

} // namespace
} // namespace battle_test

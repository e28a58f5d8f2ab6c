/*
 * Runs the level checker over small fixture folders and over the real asset tree. The clean
 * fixture must give no findings, and each broken one must give the finding its table row
 * describes. The table feeds a parameterised suite, so every row becomes a separate test named
 * after its fixture. Failures print all findings, so a changed message or path can be seen
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "tools/levelcheck/LevelChecker.h"

namespace fs = std::filesystem;

namespace {

// The path comes from the build as a macro, so the tests do not depend on the working directory.
const fs::path kFixtures = VR_LEVELCHECK_FIXTURES;

// Puts each finding on its own indented line for failure messages; an empty list gives an empty
// string.
std::string Joined(const std::vector<LevelFinding>& findings) {
    std::string out;
    for (auto& f : findings) out += "  " + f.Text() + "\n";
    return out;
}

// Merges the findings of all levels in a fixture, because a fault may be reported on any of them.
std::vector<LevelFinding> FindingsOf(const std::string& fixture) {
    std::vector<LevelFinding> all;
    for (auto& report : LevelChecker::CheckPath(kFixtures / fixture))
        all.insert(all.end(), report.findings.begin(), report.findings.end());
    return all;
}

// Each broken fixture is one fault; the checker names it where it is.
struct Broken {
    // Names the fixture folder and also the test, so it must be unique and use just letters,
    // digits and underscores.
    const char* fixture;
    // Compared with the last part of the finding's path, so the folder is left out.
    const char* file;    // file name the finding is about
    const char* pointer; // JSON pointer it names ("" for the whole file)
    const char* message; // part of the message
};

// File and pointer must match exactly, while the message needs just to contain the given text. An
// empty message, as for bad_map, matches any wording. Pointer indexes start at 0: "waypoints/2" is
// the third waypoint, and the one it repeats is "waypoints/1". When the checker's wording or a
// fixture's object order changes, the matching row has to follow.
const Broken kBroken[] = {
    {"missing_template", "01.prefab", "/children/0/children/1/children/3/template", "\"Scene/Battle/Widget/NoSuchThing\" not found"},
    {"unknown_component", "01.prefab", "/children/0/children/1/children/0/components/2/type", "unknown component type \"FlyingCarpet\""},
    {"no_map", "01.prefab", "", "no map file 地图_1.bytes"},
    {"bad_map", "地图_1.bytes", "/limitTime", ""},
    {"map_id", "地图_1.bytes", "/mapId", "mapId is 2"},
    {"play_area", "地图_1.bytes", "/minX", "minX is -3 but the scene's marker stands at -2.5"},
    {"file_name", "1.prefab", "", "the game loads this level as 01.prefab"},
    {"duplicate_id", "1.prefab", "", "duplicate id"},
    {"syntax", "01.prefab", "", "JSON"},
    {"past_end", "01.prefab", "/children/0/children/1/children/3", "30 m past its end"},
    {"outside_lane", "01.prefab", "/children/0/children/1/children/3", "outside the lane"},
    {"overlap", "01.prefab", "/children/0/children/1/children/3", "overlaps \"Apple0\" at /children/0/children/1/children/0"},
    {"repeated_waypoint", "01.prefab", "/children/0/children/0/components/0/waypoints/2", "repeats the one before"},
    {"kink", "01.prefab", "/children/0/children/0/components/0/waypoints/1", "kink sharper than the mover can follow"},
    {"cliff", "01.prefab", "/children/0/children/0/components/0/waypoints/1", "more steeply than"},
    {"unreachable_step", "01.prefab", "/children/0/children/2/children/0/components/1/healthValueRequired", "no route reaches more than 0.7"},
    {"no_finish", "01.prefab", "/children/0", "no finish"},
    {"boss_unreachable", "01.prefab", "/children/0/children/3", "a boss without an attack route"},
    {"value_range", "01.prefab", "/children/0/children/1/children/1/components/1/value", "is 1.5, outside -1..1"},
    {"two_players", "01.prefab", "/children/0/children/0/children/1", "a second player"},
    {"no_player", "01.prefab", "/children/0", "no active player"},
    {"auto_play", "01.prefab", "/children/0/children/0/components/0/autoPlay", "the track would start before the level does"},
    {"outside_logic", "01.prefab", "/children/2/children/0", "the level controller never sees it"},
    {"step_multi", "01.prefab", "/children/0/children/2/children/0/components/1/multi", "below 1"},
    {"enemy_layer", "01.prefab", "/children/0/children/1/children/3", "the player meets it only on \"Enemy\""},
};

// Needs no setup of its own; it just carries the table row to the test.
class LevelCheckBroken : public testing::TestWithParam<Broken> {};

} // namespace

// Guards against a checker that reports too much, which the broken fixtures alone would not show.
TEST(LevelCheck, CleanFixtureHasNoFindings) {
    const auto reports = LevelChecker::CheckPath(kFixtures / "clean");
    // Stops the test before reports[0] is read from an empty list.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].level.id, 1);
    EXPECT_TRUE(reports[0].findings.empty()) << Joined(reports[0].findings);
}

TEST_P(LevelCheckBroken, ReportsItsFaultWhereItIs) {
    const Broken& b = GetParam();
    const auto findings = FindingsOf(b.fixture);
    // Looks for the wanted finding among all of them, since one fault may cause others too. Extra
    // findings do not fail the test.
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const LevelFinding& f) {
        return fs::path(f.file).filename() == b.file && f.pointer == b.pointer && f.message.find(b.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "wanted " << b.file << "#" << b.pointer << ": ..." << b.message << "...\ngot:\n" << Joined(findings);
}

// The last argument replaces the default numbered names, so a failure reads ".../no_map" instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Fixtures, LevelCheckBroken, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<Broken>& info) { return std::string(info.param.fixture); });

// Every committed level plays as its files say: the game's own tree is clean.
TEST(LevelCheck, CommittedLevelsAreClean) {
    const auto reports = LevelChecker::CheckPath(vr::AssetDatabase::instance().root());
    // Checks each level separately, so one run lists the findings of every faulty level and not
    // just the first.
    for (auto& report : reports) EXPECT_TRUE(report.findings.empty()) << "level " << report.level.id << ":\n" << Joined(report.findings);
}

// `cmake --install` of this build into a fresh prefix gives a game that runs from there on its
// own resource tree, with its menu entry and icon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/RunVitalrun.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// $VITALRUN_ASSETS unset for the runs inside one scope: the installed game must find its own.
class NoAssetsOverride {
public:
    NoAssetsOverride() {
        if (const char* v = std::getenv("VITALRUN_ASSETS")) saved_ = v;
        ::unsetenv("VITALRUN_ASSETS");
    }
    ~NoAssetsOverride() {
        if (!saved_.empty()) ::setenv("VITALRUN_ASSETS", saved_.c_str(), 1);
    }

private:
    std::string saved_;
};

// One install for every test here: it copies the whole resource tree.
class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Inside the build folder, so a run cut short leaves nothing elsewhere; stripped, it is small.
        prefix = fs::path(VR_BUILD_DIR) / "install-test";
        fs::remove_all(prefix);
        const fs::path log = prefix.string() + ".log";
        const std::string command = std::string("'") + VR_CMAKE_COMMAND + "' --install '" + VR_BUILD_DIR +
                                    "' --strip --prefix '" + prefix.string() + "' > '" + log.string() + "' 2>&1";
        installed = std::system(command.c_str()) == 0;
        installLog = slurp(log);
        fs::remove(log);
    }
    static void TearDownTestSuite() { fs::remove_all(prefix); }
    void SetUp() override { ASSERT_TRUE(installed) << installLog; }

    static inline fs::path prefix;
    static inline bool installed = false;
    static inline std::string installLog;
};

TEST_F(Install, PutsTheGameItsResourcesAMenuEntryAndAnIconUnderThePrefix) {
    const fs::path bin = prefix / "bin" / "vitalrun";
    ASSERT_TRUE(fs::is_regular_file(bin)) << installLog;
    EXPECT_NE(fs::status(bin).permissions() & fs::perms::owner_exec, fs::perms::none);
    const fs::path assets = prefix / "share" / "vitalrun" / "assets";
    for (const char* file : {"buildNumber.txt", "Demo/Core.prefab", "Music"})
        EXPECT_TRUE(fs::exists(assets / file)) << file;

    // Each language's font reads as the build's copy (installed as a link to the one face).
    const fs::path sourceAssets = vr::test::assetsDir();
    for (const char* font : {"Font/CN.ttc", "Font/EN.ttc", "Font/TC.ttc"}) {
        const std::string installed = slurp(assets / font);
        EXPECT_FALSE(installed.empty()) << font;
        EXPECT_TRUE(installed == slurp(sourceAssets / font)) << font;
    }

    const std::string desktop = slurp(prefix / "share" / "applications" / "vitalrun.desktop");
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nName=Vital Run\n", "\nExec=vitalrun\n",
                             "\nIcon=vitalrun\n", "\nCategories=Game;"})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;

    // A PNG of 256 x 256 (its header's width and height, big-endian).
    const std::string icon = slurp(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "vitalrun.png");
    ASSERT_GE(icon.size(), 24u);
    EXPECT_EQ(icon.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(icon.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8));
}

TEST_F(Install, TheInstalledGameRunsFromItsOwnResourceTree) {
    const fs::path assets = prefix / "share" / "vitalrun" / "assets";
    // A scene only the installed tree has: finding it proves which tree the game read.
    fs::copy_file(assets / "Demo" / "Core.prefab", assets / "Demo" / "InstalledOnly.prefab");
    const fs::path data = prefix / "data";
    NoAssetsOverride ownTree;
    const std::string bin = (prefix / "bin" / "vitalrun").string();
    auto r = vr::test::runVitalrunAt(bin, {"--headless", "--frames", "30", "--scene", "Demo/InstalledOnly",
                                           "--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.report.is_object()) << r.out;
    EXPECT_EQ(r.report["frames"], 30);
    EXPECT_EQ(r.report["errors"], 0) << r.err;
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite3"));
    // Text in both languages, from the installed face.
    auto ui = vr::test::runVitalrunAt(bin, {"--headless", "--frames", "10", "--scene", "Demo/UI", "--data-dir", data.string()});
    EXPECT_EQ(ui.exitCode, 0) << ui.err;
    EXPECT_EQ(ui.report.value("errors", -1), 0) << ui.err;

    auto version = vr::test::runVitalrunAt(bin, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("Vital Run ", 0), 0u) << version.out;
    EXPECT_EQ(version.out.find("1906170"), std::string::npos) << "the build number was found: " << version.out;
}

} // namespace

/*
 * Checks how version texts, build numbers, device models and the version document are read, with
 * most of the weight on malformed input. The build tests write buildNumber.txt into a temporary
 * resource root, and the AppBuildInfo calls then read it through the shared AssetDatabase. That
 * database caches what it loads, so the cache is cleared whenever the root or the file changes.
 * LogCapture counts the errors, because a fallback value alone would not show that the problem was
 * reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "game/util/AppBuildInfo.h"
#include "game/util/DeviceInformation.h"
#include "game/util/GameVersion.h"
#include "game/util/SharedConfig.h"
#include "tests/support/LogCapture.h"

namespace {

// A resource tree of its own for the test, the shipped one restored afterwards.
class BuildFileTest : public ::testing::Test {
protected:
    // The shipped root is remembered before it is replaced. The process id in the directory name
    // keeps test processes running side by side out of each other's files.
    void SetUp() override {
        shipped_ = vr::AssetDatabase::instance().root();
        root_ = std::filesystem::temp_directory_path() / ("vr-build-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        Use(root_);
    }
    // The shipped root goes back first, so the database never points at a deleted directory.
    void TearDown() override {
        Use(shipped_);
        std::filesystem::remove_all(root_);
    }
    // Without clearing the cache, a text loaded from the previous root could still be returned.
    static void Use(const std::filesystem::path& root) {
        vr::AssetDatabase::instance().setRoot(root);
        vr::AssetDatabase::instance().clearCache();
    }
    void Write(std::string_view text) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the cache is cleared. Binary mode keeps line breaks as given, which some cases depend
        // on.
        std::ofstream(root_ / "buildNumber.txt", std::ios::binary) << text;
        vr::AssetDatabase::instance().clearCache();
    }
    std::filesystem::path shipped_, root_;
};

// Each part takes three decimal digits, the last part lowest: 1.2.3 is 1*1000000 + 2*1000 + 3 =
// 1002003, and 1.2 is 1002. An empty part counts as 0. A fourth part is dropped with an error,
// while a part above 999 spoils the whole number and gives 0.
TEST(AppBuildInfo, VersionTextToNumber) {
    const struct {
        const char* text;
        int number;
        size_t errors;
    } cases[] = {{"1.2.3", 1002003, 0},   {"1.2", 1002, 0},       {"v1.2.3-beta", 1002003, 0}, {"1..3", 1000003, 0},
                 {"1.2.3.4", 1002003, 1}, {"1.2.1000", 0, 1},     {"", 0, 1},                  {"7", 7, 0},
                 {"999.999.999", 999999999, 0}};
    for (const auto& c : cases) {
        vr::test::LogCapture log;
        EXPECT_EQ(AppBuildInfo::VersionNumber(c.text), c.number) << c.text;
        EXPECT_EQ(log.errors().size(), c.errors) << c.text;
    }
    EXPECT_EQ(AppBuildInfo::appVersion(), AppBuildInfo::VersionNumber(AppBuildInfo::appVersionString()));
    EXPECT_EQ(AppBuildInfo::GetVersionDesc(), "ver:" + AppBuildInfo::appVersionString());
}

// The way back splits off three digits at a time from the right. The middle part is padded to at
// least two digits and the last to three, so 1002003 becomes 1.02.003, not the text it came from.
TEST(AppBuildInfo, VersionNumberToText) {
    EXPECT_EQ(AppBuildInfo::ParseAppVersion("1002003"), "1.02.003");
    EXPECT_EQ(AppBuildInfo::ParseAppVersion("7"), "0.00.007");
    EXPECT_EQ(AppBuildInfo::ParseAppVersion("12345678"), "12.345.678");
    vr::test::LogCapture log;
    EXPECT_EQ(AppBuildInfo::ParseAppVersion("abc"), "");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "version parse error,appVersionStr:abc");
}

// The number is what stands between the first colon and the next, trimmed. Its last digit is the
// build type and becomes a suffix: 0 .Alpha, 1 .Beta, 2 .RC, and 3 nothing. So 190617001 reads as
// 19061700.Beta.
TEST(AppBuildInfo, BuildStrings) {
    EXPECT_EQ(AppBuildInfo::GetBuildString("build:190617003"), "19061700");
    EXPECT_EQ(AppBuildInfo::GetBuildString("build: 190617000 \n"), "19061700.Alpha");
    EXPECT_EQ(AppBuildInfo::GetBuildString("x:190617001:rest"), "19061700.Beta");
    for (const char* bad : {"0", "label:", "label:  "}) {
        vr::test::LogCapture log;
        EXPECT_EQ(AppBuildInfo::GetBuildString(bad), "1906170") << bad;
        ASSERT_EQ(log.errors().size(), 1u);
        // rfind with position 0 is a test for the start of the text.
        EXPECT_EQ(log.errors()[0].rfind("解析版本号出错,版本号：", 0), 0u);
    }
    EXPECT_EQ(AppBuildInfo::ParseBuildTypeStr("3"), "");
    EXPECT_EQ(AppBuildInfo::ParseBuildTypeStr("2"), ".RC");
    vr::test::LogCapture log;
    // An unknown type falls back to .Alpha, but is logged.
    EXPECT_EQ(AppBuildInfo::ParseBuildTypeStr("4"), ".Alpha");
    EXPECT_TRUE(log.contains("未定义的buildType,value:4"));
}

TEST(AppBuildInfo, NewBuildNumbersFromTheClock) {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 17 December 2026, 9 o'clock. The
    // number is year, month, day and hour in two digits each, then the type: 26 12 17 09 0.
    t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 17, t.tm_hour = 9;
    EXPECT_EQ(AppBuildInfo::GetBuild(BuildType::Alpha, t), 261217090);
    EXPECT_EQ(AppBuildInfo::GetBuild(BuildType::Release, t), 261217093);
    // These overloads read the real clock, so only the length can be checked.
    EXPECT_EQ(std::to_string(AppBuildInfo::GetBuild(BuildType::RC)).size(), 9u);
    EXPECT_EQ(AppBuildInfo::GetBuildStrWithoutBuildType(BuildType::RC).size(), 8u);
}

TEST_F(BuildFileTest, ReadsTheBuildResource) {
    Write("build: 261217092\n");
    EXPECT_EQ(AppBuildInfo::buildNumber(), 261217092);
    EXPECT_EQ(AppBuildInfo::appBuildString(), "26121709.RC");
    EXPECT_EQ(AppBuildInfo::GetBuildTypeStr(), ".RC");
    // The one read that lets a malformed number reach its caller.
    for (const char* bad : {"build: 26121709x", "no colon"}) {
        Write(bad);
        EXPECT_THROW(AppBuildInfo::buildNumber(), std::invalid_argument) << bad;
    }
}

// Both string reads go through each malformed text, each with a log capture of its own, and must
// give their fallback with exactly one error and no exception. A bad last character costs only the
// type: 26121709x still yields 26121709, with .Alpha for the unknown x.
TEST_F(BuildFileTest, MalformedResourceFallsBackWithOneErrorEach) {
    const struct {
        const char* text;
        const char* typeStr;
        const char* buildStr;
        const char* error; // the start of the one error line of each call
    } cases[] = {{"no colon 261217092", ".Alpha", "1906170", "解析版本号出错,版本号：no colon 261217092"},
                 {"", ".Alpha", "1906170", "解析版本号出错,版本号："},
                 {"build:", ".Alpha", "1906170", "解析版本号出错,版本号：build:"},
                 {"build:  \n", ".Alpha", "1906170", "解析版本号出错,版本号：build:"},
                 {"build: 26121709x", ".Alpha", "26121709.Alpha", "未定义的buildType,value:x"},
                 {"build:261217094", ".Alpha", "26121709.Alpha", "未定义的buildType,value:4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.text);
        using Read = std::string (*)();
        for (const auto& [result, expected] : {std::pair<Read, const char*>{AppBuildInfo::GetBuildTypeStr, c.typeStr},
                                               std::pair<Read, const char*>{AppBuildInfo::appBuildString, c.buildStr}}) {
            vr::test::LogCapture log;
            std::string got;
            // The assignment sits inside the macro, so an exception is reported as a failure and
            // the loop goes on.
            EXPECT_NO_THROW(got = result());
            EXPECT_EQ(got, expected);
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_EQ(log.errors()[0].rfind(c.error, 0), 0u) << log.errors()[0];
        }
    }
}

// Nothing is written here, so the fresh root has no build file. The number falls back to 0, the
// string to 1906170 and the type to Alpha, and the errors name the path.
TEST_F(BuildFileTest, MissingResourceFallsBack) {
    vr::test::LogCapture log;
    EXPECT_EQ(AppBuildInfo::buildNumber(), 0);
    EXPECT_TRUE(log.contains("appBuild文件读取失败,path:buildNumber.txt"));
    EXPECT_EQ(AppBuildInfo::appBuildString(), "1906170");
    EXPECT_TRUE(log.contains("加载buildNumber配置失败，路径:buildNumber.txt"));
    EXPECT_EQ(AppBuildInfo::GetBuildTypeStr(), ".Alpha");
    EXPECT_EQ(AppBuildInfo::GetBuildType(), BuildType::Alpha);
    EXPECT_TRUE(log.contains("file no exist,file:" + (root_ / "buildNumber.txt").string()));
}

// GetBuildType takes the very last character of the number section and, unlike the string reads,
// does not trim it. A second colon ends the section, so ":x" does no harm, but a line break counts
// as the type and gives Alpha with an error.
TEST_F(BuildFileTest, BuildTypeOfTheAuthoringFile) {
    Write("b:261217093");
    EXPECT_EQ(AppBuildInfo::GetBuildType(), BuildType::Release);
    EXPECT_FALSE(AppBuildInfo::IsAlpha());
    Write("b:261217091:x");
    EXPECT_EQ(AppBuildInfo::GetBuildType(), BuildType::Beta);
    {
        vr::test::LogCapture log;
        Write("b:261217093\n"); // the line break is the last character
        EXPECT_EQ(AppBuildInfo::GetBuildType(), BuildType::Alpha);
        EXPECT_TRUE(log.contains("parse error,buildNum:261217093\n"));
    }
    Write("no colon");
    EXPECT_THROW(AppBuildInfo::GetBuildType(), std::invalid_argument);
}

// Uses no fixture, so it reads the shipped resource root. The lower bound asks for a number of at
// least nine digits.
TEST(AppBuildInfo, ShippedBuildFileReadsCleanly) {
    vr::test::LogCapture log;
    EXPECT_GT(AppBuildInfo::buildNumber(), 100000000);
    AppBuildInfo::GetBuildType();
    AppBuildInfo::appBuildString();
    EXPECT_TRUE(log.errors().empty());
}

// The match is 1 for the landscape sizes and 0 for the portrait one. For models the part after the
// comma matters too: iPhone10,6 counts as an iPhone X, iPhone10,4 does not.
TEST(DeviceInformation, ScreensAndModels) {
    EXPECT_EQ(DeviceInformation::GetScalerMatch(1920, 1080), 1);
    EXPECT_EQ(DeviceInformation::GetScalerMatch(1080, 1920), 0);
    EXPECT_EQ(DeviceInformation::GetScalerMatch(1600, 900), 1);
    EXPECT_TRUE(DeviceInformation::CheckIsIphoneX("iPhone12,1"));
    EXPECT_TRUE(DeviceInformation::CheckIsIphoneX("iPhone10,6"));
    EXPECT_FALSE(DeviceInformation::CheckIsIphoneX("iPhone10,4"));
    EXPECT_TRUE(DeviceInformation::CheckIsIpad("iPad8,1"));
    EXPECT_FALSE(DeviceInformation::CheckIsIpad("iPhone12,1"));
    EXPECT_TRUE(DeviceInformation::EditorCheckIsIphoneX(1125, 2436));
    EXPECT_TRUE(DeviceInformation::EditorCheckIsIpad(2048, 1536));
    EXPECT_FALSE(DeviceInformation::EditorCheckIsIpad(1080, 1920));
    EXPECT_FALSE(DeviceInformation::isiPhoneX());
    EXPECT_FALSE(DeviceInformation::isIpad());
}

TEST(GameVersion, ReadsTheVersionDocument) {
    // The least context the codec accepts: it collects problems and resolves no objects or assets,
    // which is enough because the document below refers to none.
    struct NoRefs : vr::FieldReadContext {
        std::vector<std::string> problems;
        void error(const std::string& m) override { problems.push_back(m); }
        void resolveObject(const std::string&, std::function<void(vr::Object*)>) override {}
        std::shared_ptr<vr::Asset> loadAsset(const std::string&, std::type_index) override { return nullptr; }
    } context;
    GameVersion v;
    vr::FieldCodec<GameVersion>::read(vr::Json::parse(R"({"app_version": 1002003, "game_server_ips": [["10.0.0.1", "10.0.0.2"]],
        "port": 9000, "announce": "维护中", "test": true})"),
                                      v, context);
    EXPECT_TRUE(context.problems.empty());
    EXPECT_EQ(v.app_version, 1002003);
    ASSERT_EQ(v.game_server_ips.size(), 1u);
    EXPECT_EQ(v.game_server_ips[0][1], "10.0.0.2");
    EXPECT_EQ(v.port, 9000);
    EXPECT_EQ(v.announce, "维护中");
    EXPECT_TRUE(v.test);
    // The document has no such field, so the member keeps its default.
    EXPECT_FALSE(v.in_white_list);
}

// A value in the environment replaces the configured key. One of the wrong length is refused with
// an empty result and one error, not cut or padded.
TEST(SharedConfig, KeyComesFromTheSettings) {
    const std::string key = SharedConfig::GameVersionAESKey();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    setenv("VITALRUN_GAME_VERSION_AES_KEY", "0123456789abcdef0123456789abcdef", 1);
    EXPECT_EQ(SharedConfig::GameVersionAESKey(), "0123456789abcdef0123456789abcdef");
    setenv("VITALRUN_GAME_VERSION_AES_KEY", "short", 1);
    vr::test::LogCapture log;
    EXPECT_EQ(SharedConfig::GameVersionAESKey(), "");
    EXPECT_EQ(log.errors().size(), 1u);
    // The environment belongs to the whole process, so later tests would otherwise read the short
    // value.
    unsetenv("VITALRUN_GAME_VERSION_AES_KEY");
}

} // namespace

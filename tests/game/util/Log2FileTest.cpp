/*
 * Each test points the logger's static folder at a private temp tree, writes through the logger,
 * then reads the files back as raw bytes. SetUp leaves the tree absent, so a plain write also has
 * to create the folder. TearDown sets an empty folder again before deleting the tree, since that
 * setting outlives the fixture.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

#include "game/util/Log2File.h"
#include "game/util/StringFormat.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    // Binary mode keeps the "\n\r" endings as they are on disk. A file that cannot be opened gives
    // an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Log2FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate processes
        // out of each other's folders.
        root = fs::temp_directory_path() / ("vr_log2file_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        Log2File::SetLogFolder(root / "Log");
    }
    void TearDown() override {
        Log2File::SetLogFolder({});
        fs::remove_all(root);
    }
    // Counts the direct entries of Log. The iterator throws if the folder does not exist, so call
    // it after something has created it.
    size_t FileCount() const {
        return size_t(std::distance(fs::directory_iterator(root / "Log"), fs::directory_iterator{}));
    }
    fs::path root;
};

TEST_F(Log2FileTest, WritesOneStampedLineUnderTheDaysName) {
    Log2File::WriteLogFile("hello 世界");
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    // The day's name uses local time with no zero padding: 5 March 2024 gives
    // "2024_3_5_LogFile.txt".
    const fs::path file =
        root / "Log" / StringFormat::Format("{0}_{1}_{2}_LogFile.txt", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    const std::string text = ReadAll(file);
    // Stops here on an empty text, because front() on an empty string is undefined.
    ASSERT_FALSE(text.empty()) << file;
    EXPECT_EQ(text.front(), '[');
    EXPECT_NE(text.find(std::to_string(now.tm_year + 1900) + " "), std::string::npos) << text;
    // Compares everything from the first "] " to the end, so the message and "\n\r" must close the
    // file with nothing after them.
    EXPECT_EQ(text.substr(text.find("] ")), "] hello 世界\n\r");
    Log2File::WriteLogFile("second");
    const std::string both = ReadAll(file);
    // The old content must still be the start of the file, which shows the second write appends.
    EXPECT_TRUE(both.starts_with(text));
    EXPECT_TRUE(both.ends_with("] second\n\r"));
}

TEST_F(Log2FileTest, MovesAsideOnlyAFileLongerThanTenMebibytes) {
    struct {
        std::uintmax_t size;
        // The limit is exclusive: a file of exactly kMaxLogBytes stays, one byte more is moved
        // aside.
        bool rotated;
    } cases[] = {{Log2File::kMaxLogBytes, false}, {Log2File::kMaxLogBytes + 1, true}};
    for (const auto& c : cases) {
        // Starts each case with an empty folder, so FileCount sees no file from the case before.
        fs::remove_all(root / "Log");
        fs::create_directories(root / "Log");
        const fs::path file = root / "Log" / "big.txt";
        { std::ofstream(file, std::ios::binary).put('x'); }
        // Stretches the one-byte file to the wanted size without writing megabytes of text.
        fs::resize_file(file, c.size);
        Log2File::WriteLogFileWithName("big.txt", "line");
        // After a rotation there are two files: the old one under a new name and a fresh one under
        // the original name.
        EXPECT_EQ(FileCount(), c.rotated ? 2u : 1u) << c.size;
        if (c.rotated) {
            EXPECT_LT(fs::file_size(file), 100u);
            for (const auto& entry : fs::directory_iterator(root / "Log")) {
                if (entry.path() != file) {
                    // The moved file keeps its exact size, so the new line went to the fresh file
                    // and nothing was cut.
                    EXPECT_EQ(fs::file_size(entry.path()), c.size);
                }
            }
        } else {
            EXPECT_GT(fs::file_size(file), c.size);
        }
    }
}

TEST_F(Log2FileTest, RotationsInTheSameSecondKeepEveryOldFile) {
    fs::create_directories(root / "Log");
    const fs::path file = root / "Log" / "big.txt";
    for (int i = 0; i < 3; ++i) {
        { std::ofstream(file, std::ios::binary).put('x'); }
        fs::resize_file(file, Log2File::kMaxLogBytes + 1);
        Log2File::WriteLogFileWithName("big.txt", "line");
    }
    // Three rotated files plus the current one. Moved names that differed only by the second would
    // collide in this fast loop and leave fewer.
    EXPECT_EQ(FileCount(), 4u);
}

TEST_F(Log2FileTest, ExceptionReportListsItsLines) {
    const fs::path file = root / "report.log";
    fs::create_directories(root);
    Log2File::WriteLogTxt(std::runtime_error("bad thing"), file.string());
    const std::string text = ReadAll(file);
    // rfind with start 0 can match only at the beginning, so this is a "starts with" check.
    EXPECT_EQ(text.rfind("当前时间：", 0), 0u) << text;
    EXPECT_NE(text.find("\n异常信息：bad thing\n"), std::string::npos);
    // Expects the readable type name, not the mangled form that typeid gives with GCC and Clang.
    EXPECT_NE(text.find("\n异常对象：std::runtime_error\n"), std::string::npos);
    EXPECT_NE(text.find("\n调用堆栈：\nat "), std::string::npos);
    EXPECT_NE(text.find("\n触发方法："), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

TEST_F(Log2FileTest, ExceptionReportWithoutAddressGoesToTheDaysErrorLog) {
    Log2File::WriteLogTxt(std::logic_error("x"));
    // Must hold before the next line, which dereferences the first directory entry without
    // checking for the end.
    ASSERT_EQ(FileCount(), 1u);
    const auto name = fs::directory_iterator(root / "Log")->path().filename().string();
    EXPECT_TRUE(name.ends_with("_ErrorLog.log")) << name;
}

TEST_F(Log2FileTest, FailuresReachTheCaller) {
    EXPECT_THROW(Log2File::WriteLogFileWithName("../escape.txt", "x"), std::invalid_argument);
    EXPECT_THROW(Log2File::WriteLogFileWithName("", "x"), std::invalid_argument);
    // The two rejected names must not have created Log, because the next line needs that path free
    // for a plain file.
    fs::create_directories(root);
    { std::ofstream(root / "Log").put('x'); } // a file where the folder should be
    EXPECT_THROW(Log2File::WriteLogFile("x"), fs::filesystem_error);
}

} // namespace

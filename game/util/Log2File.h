#pragma once
#include <cstdint>
#include <ctime>
#include <exception>
#include <filesystem>
#include <source_location>
#include <string>
#include <string_view>

// Dated text logs and exception reports for tools and diagnostics (the game itself writes
// none). Failures (folder or file not writable) reach the caller as exceptions. Not meant for
// two threads writing one file at once.
class Log2File {
public:
    // A file longer than this is moved aside before the next line is written.
    static constexpr std::uintmax_t kMaxLogBytes = 10485760;

    // Appends to "<year>_<month>_<day>_LogFile.txt" (local date, not zero-padded).
    static void WriteLogFile(std::string_view input);
    // Appends "[<long date> <long time>] input\n\r" to the named file in the log folder.
    // `filename` is a plain name: separators and ".." are refused.
    static void WriteLogFileWithName(std::string_view filename, std::string_view input);
    // Appends an exception report to `LogAddress`, or to "<year>-<month>-<day>_ErrorLog.log"
    // in the log folder. C++ exceptions carry no stack, so the report names the place that
    // caught it.
    static void WriteLogTxt(const std::exception& ex, std::string_view LogAddress = {},
                            const std::source_location& where = std::source_location::current());

    // The current directory's "Log" folder unless set (tools and tests choose their own).
    static std::filesystem::path LogFolder();
    static void SetLogFolder(std::filesystem::path folder);

private:
    static std::tm LocalNow();
    static std::string TimeText(const char* pattern, const std::tm& time);
    static std::filesystem::path FreeRotatedName(const std::filesystem::path& file, const std::tm& now);
    static void AppendText(const std::filesystem::path& file, std::string_view text);
};

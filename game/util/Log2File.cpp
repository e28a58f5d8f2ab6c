/*
 * Appends timestamped lines and exception reports to text files, opening the file anew for each
 * write. The line writers and the report writer all end in AppendText, which turns stream failures
 * into exceptions. WriteLogFile just picks a dated name for WriteLogFileWithName, which renames an
 * oversized file before appending. The folder setting is the state they share; its mutex covers
 * reading and changing the setting, not the writes.
 */
#include "game/util/Log2File.h"

#include <fstream>
#include <mutex>
#include <stdexcept>

#include "game/util/StringFormat.h"

namespace fs = std::filesystem;

namespace {

// An empty folder means that none was chosen, and LogFolder then falls back to its default.
struct FolderSetting {
    std::mutex mutex;
    fs::path folder;
};

// A function-local static is built on first use, and C++ makes that initialization thread-safe.
FolderSetting& folderSetting() {
    static FolderSetting setting;
    return setting;
}

// The explicit length 3 keeps the NUL character in the searched set. Just the exact names "." and
// ".." are refused, so "a..b" passes.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

} // namespace

fs::path Log2File::LogFolder() {
    auto& s = folderSetting();
    std::lock_guard lock(s.mutex);
    // The default is worked out on each call, so it follows a change of the working directory.
    return s.folder.empty() ? fs::current_path() / "Log" : s.folder;
}

void Log2File::SetLogFolder(fs::path folder) {
    auto& s = folderSetting();
    std::lock_guard lock(s.mutex);
    s.folder = std::move(folder);
}

std::tm Log2File::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string Log2File::TimeText(const char* pattern, const std::tm& time) {
    char buf[128];
    // strftime returns 0 when the result does not fit, which gives an empty string here.
    const size_t n = std::strftime(buf, sizeof buf, pattern, &time);
    return std::string(buf, n);
}

void Log2File::WriteLogFile(std::string_view input) {
    const std::tm now = LocalNow();
    // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 gives "2024_3_5_LogFile.txt".
    WriteLogFileWithName(StringFormat::Format("{0}_{1}_{2}_LogFile.txt", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday),
                         input);
}

fs::path Log2File::FreeRotatedName(const fs::path& file, const std::tm& now) {
    const std::string stamp = TimeText("%H-%M-%S", now);
    const std::string name = file.filename().string();
    // Never overwrite an earlier rotation from the same second.
    for (int n = 0; n < 1000; ++n) {
        // For a.txt at 14:05:09 the names tried are "14-05-09_a.txt", then "14-05-09_1_a.txt" and
        // so on.
        const fs::path candidate = file.parent_path() / (n == 0 ? stamp + "_" + name : StringFormat::Format("{0}_{1}_{2}", stamp, n, name));
        if (!fs::exists(candidate)) return candidate;
    }
    throw std::runtime_error("Log2File: no free name to move " + file.string() + " aside");
}

void Log2File::AppendText(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) throw std::runtime_error("Log2File: cannot open " + file.string());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing before the check brings out errors of buffered data; the stream's destructor would
    // swallow them.
    out.flush();
    if (!out) throw std::runtime_error("Log2File: cannot write " + file.string());
}

void Log2File::WriteLogFileWithName(std::string_view filename, std::string_view input) {
    if (!IsPlainFileName(filename)) throw std::invalid_argument("Log2File: bad log file name \"" + std::string(filename) + "\"");
    const fs::path folder = LogFolder();
    fs::create_directories(folder);
    const fs::path file = folder / filename;
    const std::tm now = LocalNow();
    // The size is tested before the append, so a file may pass the limit by its last entry and
    // moves at the next call.
    if (fs::exists(file) && fs::file_size(file) > kMaxLogBytes) fs::rename(file, FreeRotatedName(file, now));
    AppendText(file, "[" + TimeText("%A, %d %B %Y", now) + " " + TimeText("%H:%M:%S", now) + "] " + std::string(input) + "\n\r");
}

void Log2File::WriteLogTxt(const std::exception& ex, std::string_view LogAddress, const std::source_location& where) {
    const std::tm now = LocalNow();
    fs::path file(LogAddress);
    if (LogAddress.empty()) {
        const fs::path folder = LogFolder();
        // A report is worth more than the folder rule: make the folder when it is missing.
        fs::create_directories(folder);
        file = folder / StringFormat::Format("{0}-{1}-{2}_ErrorLog.log", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    }
    const std::string stack = StringFormat::Format("  at {0} ({1}:{2})", where.function_name(), where.file_name(), where.line());
    std::string report;
    report += "当前时间：" + TimeText("%m/%d/%Y %H:%M:%S", now) + "\n";
    report += "异常信息：" + std::string(ex.what()) + "\n";
    // typeid on a reference to a polymorphic type gives the dynamic type, so a caught
    // std::exception& still reports its derived class.
    report += "异常对象：" + TextForm::TypeName(typeid(ex)) + "\n";
    report += "调用堆栈：\n" + Trimmed(stack) + "\n";
    report += "触发方法：" + std::string(where.function_name()) + "\n";
    report += "\n";
    AppendText(file, report);
}

#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "game/net/Bytes.h"

namespace test {

// Runs a shell command (the openssl and python3 command lines) and returns its stdout; a
// failing command fails the calling test through an exception naming it.
std::string RunTool(const std::string& command);
// Like RunTool, but reports the exit status instead of throwing.
int RunToolStatus(const std::string& command, std::string* out = nullptr);

std::string Hex(ByteView bytes);
Bytes FromHex(std::string_view hex);
Bytes ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, ByteView bytes);
void WriteText(const std::filesystem::path& path, std::string_view text);
std::string Quote(const std::filesystem::path& path);

// A fresh directory removed again at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace test

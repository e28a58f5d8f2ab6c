/*
 * Lets tests run shell commands and use their output, and converts bytes to and from hex text and
 * files. Commands go through RunToolStatus, which reports the exit status; RunTool turns a nonzero
 * one into an exception. Files made on the way can live in a TempDir, which deletes them when it
 * goes out of scope.
 */
#include "tests/game/net/ToolRunner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test {

int RunToolStatus(const std::string& command, std::string* out) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::string text;
    std::array<char, 4096> chunk;
    while (const size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) text.append(chunk.data(), n);
    // The pipe is read to its end first, since a command may not finish while its output waits to
    // be read.
    const int status = pclose(pipe);
    if (out) *out = std::move(text);
    // -1 stands for an end without an exit status, as by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string RunTool(const std::string& command) {
    std::string out;
    const int status = RunToolStatus(command, &out);
    if (status != 0) throw std::runtime_error("command failed (" + std::to_string(status) + "): " + command);
    return out;
}

std::string Hex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

Bytes FromHex(std::string_view hex) {
    Bytes out;
    // An odd last digit is ignored, and empty text gives no bytes.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, ByteView bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
    WriteFile(path, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TempDir::TempDir() {
    // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
    // name.
    std::string pattern = (std::filesystem::temp_directory_path() / "vr-net-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error_code, a failed removal is dropped instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace test

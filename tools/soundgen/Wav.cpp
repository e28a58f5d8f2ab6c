/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, then writes it in
 * one go. The small helpers append fields byte by byte, so the layout doesn't depend on the host's
 * byte order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace soundgen {
namespace {
// Lowest byte first, as RIFF requires: 0x01020304 is stored as 04 03 02 01.
void put32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void put16(std::vector<char>& out, uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}
void tag(std::vector<char>& out, const char* t) { out.insert(out.end(), t, t + 4); }
} // namespace

bool writeWav(const std::filesystem::path& file, const Buffer& buffer) {
    const uint32_t dataBytes = uint32_t(buffer.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    tag(out, "RIFF");
    // Counts everything after this field: 100 samples give 200 data bytes and 236 here.
    put32(out, 36 + dataBytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, uint32_t(buffer.rate));
    put32(out, uint32_t(buffer.rate * 2));
    put16(out, 2);
    put16(out, 16);
    tag(out, "data");
    put32(out, dataBytes);
    // Clamping before scaling keeps loud samples from wrapping: 1.5 becomes 32767.
    for (float s : buffer.samples) put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(out.data(), std::streamsize(out.size()));
    return bool(f);
}

} // namespace soundgen

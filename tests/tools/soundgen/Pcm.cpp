/*
 * Turns the bytes of a wav file into float samples, accepting a single fixed header layout and
 * returning nothing for other input.
 */
#include "tests/tools/soundgen/Pcm.h"

#include <cstring>

namespace soundtest {
namespace {
// Reads n bytes, at most 4, as a little-endian number, starting from the highest byte: 44 AC 00 00
// becomes 0xAC44, which is 44100.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | b[at + i];
    return v;
}
bool tagAt(const std::vector<uint8_t>& b, size_t at, const char* t) { return std::memcmp(&b[at], t, 4) == 0; }
} // namespace

std::optional<Pcm> Pcm::decode(const std::vector<uint8_t>& b) {
    if (b.size() < 44 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE") || !tagAt(b, 12, "fmt ") || !tagAt(b, 36, "data"))
        return std::nullopt;
    const uint32_t rate = le(b, 24, 4), dataBytes = le(b, 40, 4);
    const bool pcmMono16 = le(b, 16, 4) == 16 && le(b, 20, 2) == 1 && le(b, 22, 2) == 1 && le(b, 34, 2) == 16 &&
                           le(b, 32, 2) == 2 && le(b, 28, 4) == rate * 2;
    // The sum is widened to size_t so that a huge dataBytes cannot wrap around and match a small
    // file.
    if (!pcmMono16 || rate == 0 || le(b, 4, 4) != 36 + dataBytes || b.size() != 44 + size_t(dataBytes) || dataBytes % 2)
        return std::nullopt;
    Pcm pcm;
    pcm.rate = int(rate);
    pcm.samples.resize(dataBytes / 2);
    // The cast through int16_t restores the sign: bytes FF FF read as 65535 and become -1, not a
    // large positive sample.
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = float(int16_t(uint16_t(le(b, 44 + 2 * i, 2)))) / 32767.f;
    return pcm;
}

} // namespace soundtest

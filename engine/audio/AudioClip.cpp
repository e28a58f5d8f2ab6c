/*
 * Turns WAV or Ogg Vorbis bytes into an AudioClip by reading only the headers, without decoding a
 * sample. The registered loader reads the file and passes it to fromBytes, which picks a parser by
 * the first four bytes. The parser returns the layout and length or a reason for refusal, and a
 * refusal becomes one logged error and a null clip.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace vr {
namespace {

struct Header {
    int sampleRate = 0;
    int channels = 0;
    uint64_t frames = 0;
};

// Assembles little-endian bytes whatever the machine's own order: 44 AC 00 00 gives 0xAC44, or
// 44100. The top byte is widened to unsigned first because shifting it as an int could reach the
// sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint64_t le64(const uint8_t* p) { return le32(p) | (uint64_t(le32(p + 4)) << 32); }

// RIFF/WAVE: the "fmt " chunk gives the layout, the "data" chunk's size the length.
std::optional<Header> readWav(const std::vector<uint8_t>& b, std::string& why) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Header h;
    int bits = 0;
    std::optional<uint64_t> dataSize;
    // Chunks may come in any order and unknown ones are skipped; the loop condition guarantees
    // that a whole 8-byte chunk header is readable.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = le32(&b[at + 4]);
        const size_t body = at + 8;
        if (!std::memcmp(&b[at], "fmt ", 4) && size >= 16 && body + 16 <= b.size()) {
            h.channels = le16(&b[body + 2]);
            h.sampleRate = int(le32(&b[body + 4]));
            bits = le16(&b[body + 14]);
        } else if (!std::memcmp(&b[at], "data", 4)) {
            // A declared size larger than what is left counts only the bytes present, so a
            // truncated file gets its real length.
            dataSize = std::min<uint64_t>(size, b.size() - body);
        }
        // RIFF pads odd chunks to an even size: a 5-byte body starting at 20 puts the next chunk
        // at 26.
        at = body + size + (size & 1);
    }
    if (h.channels <= 0 || h.sampleRate <= 0 || bits <= 0 || bits % 8 || !dataSize) {
        why = "missing or bad fmt/data chunk";
        return std::nullopt;
    }
    // The checks above leave at least one whole byte per sample, so the divisor is never zero.
    // 176400 bytes of 16-bit stereo make 44100 frames.
    h.frames = *dataSize / (uint64_t(h.channels) * (bits / 8));
    return h;
}

// Ogg Vorbis: the identification packet gives the layout, the last page's granule position
// the length in frames.
std::optional<Header> readOgg(const std::vector<uint8_t>& b, std::string& why) {
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4)) {
        why = "not an Ogg file";
        return std::nullopt;
    }
    // An Ogg page header is 27 bytes plus a segment table whose length is in byte 26, and the
    // packet follows that table.
    const size_t packet = 27 + b[26];
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6)) {
        why = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    Header h;
    h.channels = b[packet + 11];
    h.sampleRate = int(le32(&b[packet + 12]));
    // Searches backwards from the last place a whole page header fits, so the first match is the
    // final page. Without a later page, frames stays 0.
    for (size_t at = b.size() - 27; at > 0; --at)
        if (!std::memcmp(&b[at], "OggS", 4)) {
            h.frames = le64(&b[at + 6]);
            break;
        }
    if (h.channels <= 0 || h.sampleRate <= 0) {
        why = "bad Vorbis header";
        return std::nullopt;
    }
    return h;
}

std::shared_ptr<Asset> loadClip(const std::filesystem::path& file, const std::string& resourcePath) {
    auto text = AssetDatabase::readFile(file);
    if (!text) return nullptr;
    auto clip = AudioClip::fromBytes(std::vector<uint8_t>(text->begin(), text->end()), file.string());
    if (clip) clip->setPath(resourcePath);
    return clip;
}

[[maybe_unused]] const bool registered = AssetDatabase::registerLoader({typeid(AudioClip), {".wav", ".ogg"}, loadClip, "AudioClip"});

} // namespace

std::shared_ptr<AudioClip> AudioClip::fromBytes(std::vector<uint8_t> bytes, const std::string& source) {
    std::string why;
    const bool ogg = bytes.size() >= 4 && !std::memcmp(bytes.data(), "OggS", 4);
    auto header = ogg ? readOgg(bytes, why) : readWav(bytes, why);
    if (!header) {
        Log::error("Bad sound " + source + ": " + why);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->bytes_ = std::move(bytes);
    clip->sampleRate_ = header->sampleRate;
    clip->channels_ = header->channels;
    clip->frames_ = header->frames;
    return clip;
}

} // namespace vr

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace vr {

// A sound file (WAV or OGG) as loaded from the resource tree. The bytes stay encoded; the
// backend decodes them on first play and keeps its form here, so every source shares it.
class AudioClip : public Asset {
public:
    // Reads the header; nothing (one error naming `source`) when the data is not a sound.
    static std::shared_ptr<AudioClip> fromBytes(std::vector<uint8_t> bytes, const std::string& source);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    uint64_t frames() const { return frames_; }
    double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }

    // The backend's decoded form, made on first play.
    const std::shared_ptr<void>& decoded() const { return decoded_; }
    void setDecoded(std::shared_ptr<void> decoded) const { decoded_ = std::move(decoded); }

private:
    std::vector<uint8_t> bytes_;
    int sampleRate_ = 0;
    int channels_ = 0;
    uint64_t frames_ = 0;
    mutable std::shared_ptr<void> decoded_;
};

} // namespace vr

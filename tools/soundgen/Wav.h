#pragma once
#include <filesystem>

#include "Synth.h"

namespace soundgen {

// Writes 16-bit mono PCM; false when the file cannot be written.
bool writeWav(const std::filesystem::path& file, const Buffer& buffer);

} // namespace soundgen

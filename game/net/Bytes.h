#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Byte buffers of the network layer.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(ByteView bytes) { return std::string(bytes.begin(), bytes.end()); }

// [start, start + count) lies inside `size` bytes; tested without adding, so neither negative
// values nor a sum past the int range slip through.
inline bool RangeFits(size_t size, int start, int count) {
    return start >= 0 && count >= 0 && size_t(start) <= size && size_t(count) <= size - size_t(start);
}

// The checked sub-range; a bad one throws std::out_of_range(message).
inline ByteView SliceOf(ByteView bytes, int start, int count, const char* message = "array out of bounds") {
    if (!RangeFits(bytes.size(), start, count)) throw std::out_of_range(message);
    return bytes.subspan(size_t(start), size_t(count));
}

/*
 * Moves numbers, byte runs and text between byte buffers and values, checking the requested range
 * before touching memory. Numeric reads go through PutBytes, which places the big-endian bytes
 * straight into the value's own storage. The functions share no state, so calls may come in any
 * order.
 */
#include "game/net/NetBitConverter.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "game/net/Utf8Text.h"

bool NetBitConverter::CheckBuffer(ConstSpan bufer, int startIndex, int count) {
    // A failed check throws, so a call that returns at all returns true and the callers here
    // ignore the result.
    if (!RangeFits(bufer.size(), startIndex, count)) throw std::out_of_range("buffer no enough space");
    return true;
}

// The explicit type matters: v ? 1 : 0 is an int, so deduction would write four bytes instead of
// one.
void NetBitConverter::Write(Span bufer, int startIndex, bool v) { WriteBig<std::uint8_t>(bufer, startIndex, v ? 1 : 0); }

void NetBitConverter::PutBytes(Span dst, ConstSpan src, int startIndex, int count) {
    CheckBuffer(src, startIndex, count);
    if (size_t(count) > dst.size()) throw std::out_of_range("buffer no enough space");
    const auto from = src.begin() + startIndex;
    // On a little-endian machine the bytes 01 02 are stored as 02 01, which reads back as 0x0102 =
    // 258.
    if constexpr (std::endian::native == std::endian::little) std::reverse_copy(from, from + count, dst.begin());
    else std::copy(from, from + count, dst.begin());
}

Bytes NetBitConverter::ReadBytes(ConstSpan buffer, int startIndex, int count) {
    CheckBuffer(buffer, startIndex, count);
    const auto from = buffer.begin() + startIndex;
    return Bytes(from, from + count);
}

std::string NetBitConverter::ReadString(ConstSpan buffer, int startIndex, int count) {
    CheckBuffer(buffer, startIndex, count);
    const auto* from = reinterpret_cast<const char*>(buffer.data()) + startIndex;
    return Utf8Text::Decode(std::string_view(from, size_t(count)));
}

std::string NetBitConverter::GetSbyteStringFromBytes(ConstSpan bytes) {
    return GetSbyteStringFromBytes(bytes, 0, int(bytes.size()));
}

std::string NetBitConverter::GetSbyteStringFromBytes(ConstSpan bytes, int offset, int count) {
    // Tested before slicing, so a count of 0 gives "[]" whatever the offset.
    if (bytes.empty() || count == 0) return "[]";
    std::string out = "[";
    // Three digits, a comma, a space and the terminator take 6 of the 8 characters.
    char item[8];
    for (const std::uint8_t b : SliceOf(bytes, offset, count)) {
        std::snprintf(item, sizeof item, "%3u, ", unsigned(b));
        out += item;
    }
    return out + "]";
}

bool NetBitConverter::Compare(ConstSpan src, ConstSpan dst) {
    // The four-iterator form makes ranges of different length unequal instead of reading past the
    // shorter one.
    return std::equal(src.begin(), src.end(), dst.begin(), dst.end());
}

bool NetBitConverter::Compare(ConstSpan src, int srcStartIndex, int srcCount, ConstSpan dst, int dstStartIndex,
                              int dstCount) {
    return Compare(SliceOf(src, srcStartIndex, srcCount), SliceOf(dst, dstStartIndex, dstCount));
}

Bytes NetBitConverter::Combine(std::initializer_list<const Bytes*> buffer) {
    Bytes out;
    for (const Bytes* b : buffer)
        if (b) out.insert(out.end(), b->begin(), b->end());
    return out;
}

#pragma once
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "game/net/Bytes.h"

// Numbers in network (big-endian) order at a position of a byte buffer, independent of the
// machine's own order. Every access checks its range first; a bad range throws
// std::out_of_range("buffer no enough space") and leaves the buffer unchanged.
class NetBitConverter {
public:
    using Span = std::span<std::uint8_t>;
    using ConstSpan = std::span<const std::uint8_t>;

    // True when the buffer holds [startIndex, startIndex + count); negative or overflowing
    // ranges are rejected like short buffers.
    static bool CheckBuffer(ConstSpan bufer, int startIndex, int count);

    static void Write(Span bufer, int startIndex, bool v);
    static void Write(Span bufer, int startIndex, std::int8_t v) { WriteBig(bufer, startIndex, v); }
    static void Write(Span bufer, int startIndex, std::uint8_t v) { WriteBig(bufer, startIndex, v); }
    static void Write(Span bufer, int startIndex, std::int16_t v) { WriteBig(bufer, startIndex, v); }
    static void Write(Span bufer, int startIndex, std::uint16_t v) { WriteBig(bufer, startIndex, v); }
    static void Write(Span bufer, int startIndex, std::int32_t v) { WriteBig(bufer, startIndex, v); }
    static void Write(Span bufer, int startIndex, std::uint32_t v) { WriteBig(bufer, startIndex, v); }
    static void Write(Span bufer, int startIndex, std::int64_t v) { WriteBig(bufer, startIndex, v); }
    static void Write(Span bufer, int startIndex, std::uint64_t v) { WriteBig(bufer, startIndex, v); }
    static void Write(Span bufer, int startIndex, float v) { WriteBig(bufer, startIndex, std::bit_cast<std::uint32_t>(v)); }
    static void Write(Span bufer, int startIndex, double v) { WriteBig(bufer, startIndex, std::bit_cast<std::uint64_t>(v)); }

    static bool ReadBool(ConstSpan buffer, int startIndex) { return ReadBig<std::uint8_t>(buffer, startIndex) != 0; }
    static std::int8_t ReadSByte(ConstSpan buffer, int startIndex) { return ReadBig<std::int8_t>(buffer, startIndex); }
    static std::uint8_t ReadByte(ConstSpan buffer, int startIndex) { return ReadBig<std::uint8_t>(buffer, startIndex); }
    static std::int16_t ReadInt16(ConstSpan buffer, int startIndex) { return ReadBig<std::int16_t>(buffer, startIndex); }
    static std::uint16_t ReadUInt16(ConstSpan buffer, int startIndex) { return ReadBig<std::uint16_t>(buffer, startIndex); }
    static std::int32_t ReadInt32(ConstSpan buffer, int startIndex) { return ReadBig<std::int32_t>(buffer, startIndex); }
    static std::uint32_t ReadUInt32(ConstSpan buffer, int startIndex) { return ReadBig<std::uint32_t>(buffer, startIndex); }
    static std::int64_t ReadInt64(ConstSpan buffer, int startIndex) { return ReadBig<std::int64_t>(buffer, startIndex); }
    static std::uint64_t ReadUInt64(ConstSpan buffer, int startIndex) { return ReadBig<std::uint64_t>(buffer, startIndex); }
    static float ReadFloat(ConstSpan buffer, int startIndex) { return std::bit_cast<float>(ReadBig<std::uint32_t>(buffer, startIndex)); }
    static double ReadDouble(ConstSpan buffer, int startIndex) { return std::bit_cast<double>(ReadBig<std::uint64_t>(buffer, startIndex)); }

    // Copies count bytes of src from startIndex into a value's storage, reversed on a
    // little-endian machine (straight on a big-endian one).
    static void PutBytes(Span dst, ConstSpan src, int startIndex, int count);

    static Bytes ReadBytes(ConstSpan buffer, int startIndex, int count);
    // The bytes as UTF-8; ill-formed parts read as U+FFFD.
    static std::string ReadString(ConstSpan buffer, int startIndex, int count);

    // "[  1,  2, 255, ]": each byte right-aligned to 3 characters and followed by ", ".
    static std::string GetSbyteStringFromBytes(ConstSpan bytes);
    // A bad range throws std::out_of_range("array out of bounds").
    static std::string GetSbyteStringFromBytes(ConstSpan bytes, int offset, int count);

    static bool Compare(ConstSpan src, ConstSpan dst);
    // A bad range throws std::out_of_range("array out of bounds").
    static bool Compare(ConstSpan src, int srcStartIndex, int srcCount, ConstSpan dst, int dstStartIndex, int dstCount);

    // All given buffers in order; absent (null) ones are skipped.
    static Bytes Combine(std::initializer_list<const Bytes*> buffer);

private:

    template <class T>
    static void WriteBig(Span bufer, int startIndex, T v) {
        CheckBuffer(bufer, startIndex, sizeof(T));
        auto u = static_cast<std::make_unsigned_t<T>>(v);
        for (int i = int(sizeof(T)) - 1; i >= 0; --i) {
            bufer[size_t(startIndex + i)] = static_cast<std::uint8_t>(u & 0xFF);
            if constexpr (sizeof(T) > 1) u >>= 8;
        }
    }

    template <class T>
    static T ReadBig(ConstSpan buffer, int startIndex) {
        T v{};
        PutBytes(Span(reinterpret_cast<std::uint8_t*>(&v), sizeof(T)), buffer, startIndex, sizeof(T));
        return v;
    }
};

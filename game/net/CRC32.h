#pragma once
#include <array>
#include <cstdint>

#include "game/net/Bytes.h"

// CRC-32/MPEG-2: polynomial 0x04C11DB7, most significant bit first, start 0xFFFFFFFF, no
// reflection and no final inversion ("123456789" gives 0x0376E6E7). Bad ranges throw
// std::out_of_range.
class CRC32 {
public:
    static constexpr std::uint32_t initialValue = 0xFFFFFFFF;
    static const std::array<std::uint32_t, 256> crcTable;

    static std::uint32_t GetCRC32(ByteView bytes) { return ComputeCRC(initialValue, bytes); }
    static std::uint32_t GetCRC32(ByteView bytes, int offset, int count) {
        return ComputeCRC(initialValue, bytes, offset, count);
    }
    static std::uint32_t ComputeCRC(std::uint32_t crc, ByteView bytes);
    static std::uint32_t ComputeCRC(std::uint32_t crc, ByteView bytes, int offset, int count) {
        return ComputeCRC(crc, SliceOf(bytes, offset, count));
    }
};

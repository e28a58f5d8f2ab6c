/*
 * Computes a CRC from a 256-entry table, one byte per step; passing a returned value back in as
 * crc continues the sum over the next piece of data.
 */
#include "game/net/CRC32.h"

namespace {
constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i << 24;
        // Eight shifts run one byte value through the polynomial in advance.
        for (int bit = 0; bit < 8; ++bit) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
        table[i] = c;
    }
    return table;
}
} // namespace

const std::array<std::uint32_t, 256> CRC32::crcTable = MakeTable();

std::uint32_t CRC32::ComputeCRC(std::uint32_t crc, ByteView bytes) {
    for (const std::uint8_t b : bytes) crc = crcTable[((crc >> 24) ^ b) & 0xFF] ^ (crc << 8);
    return crc;
}

// Wire messages are read with positions and lengths that come from the message itself: every
// read at any range must give the big-endian value, or throw std::out_of_range for a range
// outside the buffer, and never touch a byte outside it; so must checksums over a range. Wire
// text decodes to valid UTF-8.
//
// Input: a count of operations, each a kind byte and two 32-bit numbers (position, count; read
// as small signed bytes when the kind's top bit is set), then the buffer they work on.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "fuzz/game/FuzzCheck.h"
#include "game/net/CRC32.h"
#include "game/net/MD5Helper.h"
#include "game/net/NetBitConverter.h"
#include "game/net/Utf8Text.h"

namespace {
using NBC = NetBitConverter;
constexpr size_t kOpSize = 9;

struct Op {
    std::uint8_t kind;
    int start;
    int count;
};

int NumberAt(const uint8_t* p, bool small) {
    if (small) return static_cast<std::int8_t>(p[3]);
    return static_cast<int>(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
}

template <class T>
T Expected(ByteView buffer, int start) {
    if constexpr (std::is_same_v<T, bool>) return buffer[size_t(start)] != 0;
    else {
        std::make_unsigned_t<T> u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<std::make_unsigned_t<T>>((u << 8) | buffer[size_t(start) + i]);
        return static_cast<T>(u);
    }
}

// Runs `access`; true when it went through, false when it threw out_of_range, which it must do
// exactly when [start, start + count) is not inside the buffer.
bool Checked(size_t size, int start, int count, const std::function<void()>& access, const char* what) {
    try {
        access();
    } catch (const std::out_of_range&) {
        fuzz::Require(!RangeFits(size, start, count), what);
        return false;
    }
    fuzz::Require(RangeFits(size, start, count), what);
    return true;
}

template <class T>
void Read(ByteView buffer, int start, T (*read)(NBC::ConstSpan, int)) {
    T got{};
    if (Checked(buffer.size(), start, int(sizeof(T)), [&] { got = read(buffer, start); }, "typed read range"))
        fuzz::Require(got == Expected<T>(buffer, start), "typed read is big-endian");
}

template <class T, class Wire = T>
void ReadBits(ByteView buffer, int start, T (*read)(NBC::ConstSpan, int)) {
    T got{};
    if (Checked(buffer.size(), start, int(sizeof(T)), [&] { got = read(buffer, start); }, "float read range"))
        fuzz::Require(std::bit_cast<Wire>(got) == Expected<Wire>(buffer, start), "float read keeps the bits");
}

// Writes a value made of the count's bytes; it must read back, and a refused write must leave
// the buffer as it was.
template <class T>
void WriteBack(Bytes& buffer, int start, int count, T (*read)(NBC::ConstSpan, int)) {
    const Bytes before = buffer;
    const T value = static_cast<T>(std::uint64_t(std::uint32_t(count)) * 0x9E3779B97F4A7C15ull);
    if (Checked(buffer.size(), start, int(sizeof(T)), [&] { NBC::Write(buffer, start, value); }, "write range"))
        fuzz::Require(read(buffer, start) == value, "a written value reads back");
    else fuzz::Require(buffer == before, "a refused write changes nothing");
}

void Run(const Op& op, ByteView buffer, Bytes& scratch) {
    const int start = op.start, count = op.count;
    switch (op.kind % 18) {
    case 0: Read(buffer, start, NBC::ReadBool); break;
    case 1: Read(buffer, start, NBC::ReadSByte); break;
    case 2: Read(buffer, start, NBC::ReadByte); break;
    case 3: Read(buffer, start, NBC::ReadInt16); break;
    case 4: Read(buffer, start, NBC::ReadUInt16); break;
    case 5: Read(buffer, start, NBC::ReadInt32); break;
    case 6: Read(buffer, start, NBC::ReadUInt32); break;
    case 7: Read(buffer, start, NBC::ReadInt64); break;
    case 8: Read(buffer, start, NBC::ReadUInt64); break;
    case 9: ReadBits<float, std::uint32_t>(buffer, start, NBC::ReadFloat); break;
    case 10: ReadBits<double, std::uint64_t>(buffer, start, NBC::ReadDouble); break;
    case 11: {
        Bytes got;
        if (Checked(buffer.size(), start, count, [&] { got = NBC::ReadBytes(buffer, start, count); }, "bytes range"))
            fuzz::Require(got == Bytes(buffer.begin() + start, buffer.begin() + start + count),
                          "bytes read as they are");
        break;
    }
    case 12: {
        std::string got;
        if (Checked(buffer.size(), start, count, [&] { got = NBC::ReadString(buffer, start, count); }, "text range"))
            fuzz::Require(Utf8Text::IsValid(got), "wire text reads as valid UTF-8");
        break;
    }
    case 13: {
        if (buffer.empty() || count == 0) break; // "[]" whatever the position
        std::string got;
        if (Checked(buffer.size(), start, count, [&] { got = NBC::GetSbyteStringFromBytes(buffer, start, count); },
                    "byte list range"))
            fuzz::Require(got.size() == 2 + 5 * size_t(count), "five characters a byte");
        break;
    }
    case 14: {
        bool same = false;
        const auto compare = [&] { same = NBC::Compare(buffer, start, count, buffer, start, count); };
        if (Checked(buffer.size(), start, count, compare, "compare range"))
            fuzz::Require(same, "a range equals itself");
        break;
    }
    case 15: {
        std::uint32_t crc = 0;
        if (Checked(buffer.size(), start, count, [&] { crc = CRC32::GetCRC32(buffer, start, count); }, "CRC range"))
            fuzz::Require(crc == CRC32::GetCRC32(NBC::ReadBytes(buffer, start, count)), "CRC of the range alone");
        break;
    }
    case 16: {
        std::string md5;
        if (Checked(buffer.size(), start, count, [&] { md5 = MD5Helper::MD5(buffer, start, count); }, "MD5 range"))
            fuzz::Require(md5 == MD5Helper::MD5(ByteView(NBC::ReadBytes(buffer, start, count))),
                          "MD5 of the range alone");
        break;
    }
    default:
        switch (std::uint32_t(count) % 4) {
        case 0: WriteBack(scratch, start, count, NBC::ReadInt16); break;
        case 1: WriteBack(scratch, start, count, NBC::ReadUInt32); break;
        case 2: WriteBack(scratch, start, count, NBC::ReadInt64); break;
        default: WriteBack(scratch, start, count, NBC::ReadByte); break;
        }
    }
}

void DecodeText(ByteView buffer) {
    const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    const std::string text = Utf8Text::Decode(bytes);
    fuzz::Require(Utf8Text::IsValid(text), "decoded text is valid UTF-8");
    if (Utf8Text::IsValid(bytes)) fuzz::Require(text == bytes, "valid UTF-8 decodes as it is");
    for (const char* encoding : {"utf-8", "gbk", "iso-8859-1", "utf-16le"})
        fuzz::Require(Utf8Text::IsValid(Utf8Text::FromEncoding(bytes, encoding)), "any encoding reads as valid UTF-8");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t ops = std::min<size_t>(data[0] % 32, (size - 1) / kOpSize);
    const uint8_t* at = data + 1;
    const ByteView buffer(at + ops * kOpSize, size - 1 - ops * kOpSize); // ends where the input ends
    Bytes scratch(buffer.begin(), buffer.end());
    for (size_t i = 0; i < ops; ++i, at += kOpSize) {
        const bool small = (at[0] & 0x80) != 0;
        Run({at[0], NumberAt(at + 1, small), NumberAt(at + 5, small)}, buffer, scratch);
    }
    DecodeText(buffer);
    return 0;
}

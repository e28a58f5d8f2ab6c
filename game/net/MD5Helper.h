#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "game/net/Bytes.h"

// MD5 digests in the text forms peers compare: texts give upper-case hex, bytes lower-case.
// Bad ranges throw std::out_of_range.
class MD5Helper {
public:
    // Of the UTF-8 bytes of the text: 32 upper-case hex digits.
    static std::string MD5(std::string_view input);
    // Digest bytes 4 to 11 of the text as 16 upper-case hex digits.
    static std::string Md5_16Bit(std::string_view input);
    // 32 lower-case hex digits.
    static std::string MD5(ByteView data);
    static std::string MD5(ByteView data, int offset, int count);
    static std::string Hex2String(ByteView hex);
    // Throws std::runtime_error("GetMD5HashFromFile() fail,error:<cause>").
    static std::string MD5FromFile(const std::filesystem::path& fileName);
    static Bytes MD5Bytes(ByteView data);
    static Bytes MD5Bytes(ByteView data, int offset, int count);

private:
    static std::string Upper(std::string hex);
};

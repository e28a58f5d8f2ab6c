/*
 * Computes MD5 digests of memory or files and writes them as hex. The in-memory forms go through
 * MD5Bytes and Hex2String, while MD5FromFile feeds the file in chunks, so its size does not drive
 * memory use. Text input gives upper-case digits, bytes and files lower-case, so the same content
 * can yield strings that differ in case.
 */
#include "game/net/MD5Helper.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

#include "game/net/OpenSsl.h"

std::string MD5Helper::Upper(std::string hex) {
    for (char& c : hex) c = char(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

Bytes MD5Helper::MD5Bytes(ByteView data) {
    Bytes digest(16);
    unsigned int size = 0;
    OpenSsl::Check(EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) == 1, "MD5");
    return digest;
}

Bytes MD5Helper::MD5Bytes(ByteView data, int offset, int count) { return MD5Bytes(SliceOf(data, offset, count)); }

// Takes raw bytes, despite the parameter's name, and writes the high half first: 0x3F becomes
// "3f".
std::string MD5Helper::Hex2String(ByteView hex) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(hex.size() * 2);
    for (const std::uint8_t b : hex) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

std::string MD5Helper::MD5(std::string_view input) {
    return Upper(Hex2String(MD5Bytes(ByteView(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()))));
}

std::string MD5Helper::Md5_16Bit(std::string_view input) {
    const Bytes digest = MD5Bytes(ByteView(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
    // Eight bytes from index 4 are the hex digits at positions 8 to 23 of the full 32-digit form.
    return Upper(Hex2String(ByteView(digest).subspan(4, 8)));
}

std::string MD5Helper::MD5(ByteView data) { return Hex2String(MD5Bytes(data)); }

std::string MD5Helper::MD5(ByteView data, int offset, int count) { return Hex2String(MD5Bytes(data, offset, count)); }

std::string MD5Helper::MD5FromFile(const std::filesystem::path& fileName) {
    try {
        std::ifstream in(fileName, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + fileName.string());
        OpenSsl::MdCtx ctx(EVP_MD_CTX_new());
        OpenSsl::Check(ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1, "MD5");
        char chunk[64 * 1024];
        // The last read usually falls short and fails the stream, so gcount() is what keeps its
        // bytes in the digest: a file of 100000 bytes gives 65536 and then 34464.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            OpenSsl::Check(EVP_DigestUpdate(ctx.get(), chunk, size_t(in.gcount())) == 1, "MD5");
        // End of file and a read error both end the loop; bad() tells them apart, so a digest of
        // partial data is not returned.
        if (in.bad()) throw std::runtime_error("cannot read " + fileName.string());
        Bytes digest(16);
        unsigned int size = 0;
        OpenSsl::Check(EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) == 1, "MD5");
        return Hex2String(digest);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("GetMD5HashFromFile() fail,error:") + e.what());
    }
}

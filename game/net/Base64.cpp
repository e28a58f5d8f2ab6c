/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, working out buffer sizes
 * and padding itself.
 */
#include "game/net/Base64.h"

#include <openssl/evp.h>

#include <cctype>

std::string Base64::Encode(ByteView bytes) {
    // Four characters for each started group of three bytes: 4 bytes give 8. The NUL that
    // EVP_EncodeBlock adds lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    if (compact.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    Bytes out(compact.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()), int(compact.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3, less 2 leaves 1.
    out.resize(size_t(n) - padding);
    return out;
}

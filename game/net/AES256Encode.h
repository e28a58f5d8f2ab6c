#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/net/IDecode.h"
#include "game/net/IEncode.h"

// AES in electronic-codebook mode with PKCS#7 padding and a text key, as the peers expect.
class AES256Encode : public IEncode, public IDecode {
public:
    // Handed to the cipher for the peers' sake; ECB does not use it.
    static constexpr std::array<std::uint8_t, 16> AESKeys = {0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF,
                                                             0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};

    explicit AES256Encode(std::string aesKey) : m_AESKey(std::move(aesKey)) {}

    // The key text cut to its first 32 characters and padded with blanks to 32, in `encoding`
    // ("" is UTF-8; any name Utf8Text knows, e.g. "ISO-8859-1", "GBK"). Nothing, with an
    // error log, when the encoding is unknown or cannot hold the text, or when its bytes are
    // not the 32 of an AES-256 key (non-ASCII characters in UTF-8, any key in UTF-16).
    static std::optional<Bytes> KeyOfText(std::string_view keyText, std::string_view encoding = {});
    static std::optional<Bytes> AESEncode(ByteView inputData, std::string_view encryptKey,
                                          std::string_view encoding = {});
    // The same, appending the ciphertext to `out` (so an envelope needs no second copy).
    static bool AESEncodeTo(ByteView inputData, std::string_view encryptKey, Bytes& out,
                            std::string_view encoding = {});
    static std::optional<Bytes> AESDecode(ByteView inputData, std::string_view decryptKey,
                                          std::string_view encoding = {});
    // Decrypts with the key bytes as they are (16, 24 or 32); any failure gives nothing.
    static std::optional<Bytes> AESDecode(ByteView inputData, ByteView decryptKey);

    std::optional<Bytes> Encrypt(ByteView data) override { return AESEncode(data, m_AESKey); }
    std::optional<Bytes> Decrypt(ByteView data) override { return AESDecode(data, m_AESKey); }

private:
    // Appends the result to `out`; false (out unchanged) on failure.
    static bool Run(ByteView input, ByteView key, bool encrypt, Bytes& out);

    std::string m_AESKey;
};

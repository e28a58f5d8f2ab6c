/*
 * Encrypts and decrypts byte buffers through OpenSSL's EVP interface with a key made from text.
 * Both directions turn the key text into 32 bytes with KeyOfText and then go through Run, which
 * picks the cipher from the key's length. Only decryption also accepts raw key bytes, which is how
 * the 16- and 24-byte ciphers are reached. Key and cipher failures come back as an empty optional
 * or false, not as exceptions.
 */
#include "game/net/AES256Encode.h"

#include "game/net/OpenSsl.h"
#include "game/net/Utf8Text.h"
#include "game/util/GameDebug.h"
#include "game/util/Utf8.h"

namespace {
constexpr size_t kKeyChars = 32;

const EVP_CIPHER* CipherFor(size_t keySize) {
    switch (keySize) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: return nullptr;
    }
}
} // namespace

std::optional<Bytes> AES256Encode::KeyOfText(std::string_view keyText, std::string_view encoding) {
    // Cutting and padding count characters, while the check below counts bytes. "abc" gains 29
    // blanks and passes as 32 bytes; with one "é" in UTF-8, the same 32 characters make 33 bytes
    // and are refused.
    const std::string_view kept = Utf8::Prefix(keyText, kKeyChars);
    std::string padded(kept);
    padded.append(kKeyChars - Utf8::CharCount(kept), ' ');
    std::string key;
    try {
        key = Utf8Text::ToEncoding(padded, encoding);
    } catch (const std::invalid_argument& e) {
        GameDebug::LogError(std::string("AES key error: ") + e.what()); // never the key itself
        return std::nullopt;
    }
    if (key.size() != kKeyChars) {
        GameDebug::LogError("AES key error: the key text gives " + std::to_string(key.size()) + " bytes in " +
                            std::string(encoding.empty() ? "UTF-8" : encoding) + ", not the 32 of an AES-256 key");
        return std::nullopt;
    }
    return ToBytes(key);
}

bool AES256Encode::Run(ByteView input, ByteView key, bool encrypt, Bytes& out) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (!cipher) return false;
    OpenSsl::CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), AESKeys.data(), encrypt ? 1 : 0) != 1)
        return false;
    const size_t start = out.size();
    // PKCS#7 adds 1 to 16 bytes when encrypting, so one extra block is enough: 32 bytes of input
    // give 48. `input` must not view `out`, because this resize can move the buffer.
    out.resize(start + input.size() + 16);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data() + start, &n, input.data(), int(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + start + n, &tail) != 1) {
        // On decryption the final call fails when the padding is wrong, after the update may
        // already have written plaintext; the cut removes it.
        out.resize(start);
        return false;
    }
    out.resize(start + size_t(n + tail));
    return true;
}

bool AES256Encode::AESEncodeTo(ByteView inputData, std::string_view encryptKey, Bytes& out,
                               std::string_view encoding) {
    const auto key = KeyOfText(encryptKey, encoding);
    if (!key) return false;
    if (Run(inputData, *key, true, out)) return true;
    GameDebug::LogError("AESEncode error: " + OpenSsl::ErrorText());
    return false;
}

std::optional<Bytes> AES256Encode::AESEncode(ByteView inputData, std::string_view encryptKey,
                                             std::string_view encoding) {
    Bytes out;
    if (!AESEncodeTo(inputData, encryptKey, out, encoding)) return std::nullopt;
    return out;
}

std::optional<Bytes> AES256Encode::AESDecode(ByteView inputData, std::string_view decryptKey,
                                             std::string_view encoding) {
    const auto key = KeyOfText(decryptKey, encoding);
    if (!key) return std::nullopt;
    return AESDecode(inputData, ByteView(*key));
}

std::optional<Bytes> AES256Encode::AESDecode(ByteView inputData, ByteView decryptKey) {
    Bytes out;
    if (Run(inputData, decryptKey, false, out)) return out;
    OpenSsl::ErrorText(); // a bad ciphertext is an expected outcome; keep no stale errors queued
    return std::nullopt;
}

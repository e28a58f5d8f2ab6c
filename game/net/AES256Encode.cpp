#include "game/net/AES256Encode.h"

#include "game/net/OpenSsl.h"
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

Bytes AES256Encode::KeyOfText(std::string_view keyText) {
    const std::string_view kept = Utf8::Prefix(keyText, kKeyChars);
    Bytes key = ToBytes(kept);
    key.insert(key.end(), kKeyChars - Utf8::CharCount(kept), ' ');
    return key;
}

std::optional<Bytes> AES256Encode::Run(ByteView input, ByteView key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (!cipher) return std::nullopt;
    OpenSsl::CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), AESKeys.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    Bytes out(input.size() + 16);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, input.data(), int(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        return std::nullopt;
    out.resize(size_t(n + tail));
    return out;
}

std::optional<Bytes> AES256Encode::AESEncode(ByteView inputData, std::string_view encryptKey) {
    const Bytes key = KeyOfText(encryptKey);
    if (key.size() != kKeyChars) {
        GameDebug::LogError("AESEncode error: the key is not 32 bytes in UTF-8");
        return std::nullopt;
    }
    auto out = Run(inputData, key, true);
    if (!out) GameDebug::LogError("AESEncode error: " + OpenSsl::ErrorText());
    return out;
}

std::optional<Bytes> AES256Encode::AESDecode(ByteView inputData, std::string_view decryptKey) {
    return AESDecode(inputData, KeyOfText(decryptKey));
}

std::optional<Bytes> AES256Encode::AESDecode(ByteView inputData, ByteView decryptKey) {
    auto out = Run(inputData, decryptKey, false);
    if (!out) OpenSsl::ErrorText(); // a bad ciphertext is an expected outcome; keep no stale errors queued
    return out;
}

/*
 * Encrypts a message under a fresh AES key and puts that key, wrapped with RSA, in front of it. No
 * length is stored: Decrypt splits at the same fixed offset that Encrypt enforces. Failures are
 * returned as an empty optional.
 */
#include "game/net/RSAAndAES256.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "game/net/AES256Encode.h"
#include "game/net/MD5Helper.h"
#include "game/util/GameDebug.h"

std::string RSAAndAES256::NewAESKey() {
    Bytes random(16);
    if (RAND_bytes(random.data(), int(random.size())) != 1)
        throw std::runtime_error("no cryptographic random source: " + OpenSsl::ErrorText());
    // The hex text itself serves as the key: 16 random bytes become 32 characters, and 32 * 8 =
    // 256 bits.
    return MD5Helper::Hex2String(random);
}

std::optional<Bytes> RSAAndAES256::Encrypt(ByteView data) {
    std::string aesKey;
    try {
        aesKey = NewAESKey();
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string("RSAAndAES256 encrypt error: ") + e.what());
        return std::nullopt;
    }
    auto keyBlock = m_RSAEncode.Encrypt(ToBytes(aesKey));
    if (!keyBlock) return std::nullopt;
    // An RSA block is as long as the modulus, so a 2048-bit key gives 256 bytes and stops here.
    if (keyBlock->size() != size_t(EncryAESKeyLength)) {
        GameDebug::LogError("RSAAndAES256 encrypt error keyLength:" + std::to_string(keyBlock->size()) +
                            " != EncryAESKeyLength");
        return std::nullopt;
    }
    // PKCS#7 adds 1 to 16 bytes, so appending the ciphertext needs no reallocation.
    keyBlock->reserve(keyBlock->size() + data.size() + 16);
    if (!AES256Encode::AESEncodeTo(data, aesKey, *keyBlock)) return std::nullopt;
    return keyBlock;
}

std::optional<Bytes> RSAAndAES256::Decrypt(ByteView data) {
    if (data.size() < size_t(EncryAESKeyLength)) {
        GameDebug::LogError("RSAAndAES256 decrypt error dataLength:" + std::to_string(data.size()) +
                            " < EncryAESKeyLength");
        return std::nullopt;
    }
    const auto aesKey = m_RSAEncode.Decrypt(data.first(EncryAESKeyLength));
    if (!aesKey) return std::nullopt;
    return AES256Encode::AESDecode(data.subspan(EncryAESKeyLength), ByteView(*aesKey));
}

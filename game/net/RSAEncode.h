#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/net/IDecode.h"
#include "game/net/IEncode.h"
#include "game/net/OpenSsl.h"
#include "game/net/RSAParameters.h"

// RSA encryption (OAEP with SHA-1 and MGF1, or PKCS#1 v1.5), SHA-1 signatures over key blobs,
// and key generation. Failures are logged and give nothing (false for a verification).
class RSAEncode : public IEncode, public IDecode {
public:
    // New keys default to 2048 bits; the envelope needs 1024-bit keys and says so itself.
    static constexpr int kDefaultKeyBits = 2048;

    explicit RSAEncode(RSAParameters key);

    static std::optional<Bytes> RSAEncrypt(ByteView DataToEncrypt, const RSAParameters& RSAKeyInfo, bool DoOAEPPadding);
    static std::optional<Bytes> RSADecrypt(ByteView DataToDecrypt, const RSAParameters& RSAKeyInfo, bool DoOAEPPadding);
    // Signs with the private key blob (Base64); nothing when the key or the signing fails.
    static std::optional<Bytes> HashAndSign(ByteView dataToSign, std::string_view str_Private_Key);
    static bool VerifySignedHash(ByteView DataToVerify, ByteView SignedData, std::string_view str_Public_Key);
    static std::string GetDataMD5(ByteView data);
    // A new key pair as public and private key blobs in Base64; false (both empty) on failure.
    static bool GenNewKey(std::string& str_Public_Key, std::string& str_Private_Key, int bits = kDefaultKeyBits);

    // OAEP with the key given at construction.
    std::optional<Bytes> Encrypt(ByteView data) override;
    std::optional<Bytes> Decrypt(ByteView data) override;

    const RSAParameters& parameters() const { return m_RSAParameters; }

private:
    static std::optional<Bytes> Encrypt(EVP_PKEY* key, ByteView data, bool oaep);
    static std::optional<Bytes> Decrypt(EVP_PKEY* key, ByteView data, bool oaep);
    static OpenSsl::Pkey KeyOfBlob(std::string_view base64, bool needPrivate);

    RSAParameters m_RSAParameters;
    OpenSsl::Pkey m_Key; // made once; empty when the parameters are not a key
};

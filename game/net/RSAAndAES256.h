#pragma once
#include <string>

#include "game/net/IDecode.h"
#include "game/net/IEncode.h"
#include "game/net/RSAEncode.h"

// The hybrid envelope: 128 bytes of RSA-OAEP(SHA-1) over a fresh AES key text (32 lower-case
// hex digits), then the message under AES-256-ECB/PKCS#7 with that key. A 1024-bit RSA key.
class RSAAndAES256 : public IEncode, public IDecode {
public:
    static constexpr int EncryAESKeyLength = 128;

    explicit RSAAndAES256(RSAParameters key) : m_RSAEncode(std::move(key)) {}

    // 32 lower-case hex digits from the system's cryptographic random source.
    static std::string NewAESKey();

    std::optional<Bytes> Encrypt(ByteView data) override;
    std::optional<Bytes> Decrypt(ByteView data) override;

private:
    RSAEncode m_RSAEncode;
};

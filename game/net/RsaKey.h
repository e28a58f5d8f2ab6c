#pragma once
#include "game/net/OpenSsl.h"
#include "game/net/RSAParameters.h"

// Between the parameter form and OpenSSL keys. Failures throw std::runtime_error.
class RsaKey {
public:
    static OpenSsl::Pkey ToPkey(const RSAParameters& key);
    static RSAParameters FromPkey(const EVP_PKEY* key, bool includePrivate);
    // Size of the modulus in bytes.
    static size_t ModulusSize(const RSAParameters& key);
};

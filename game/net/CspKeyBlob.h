#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/net/RSAParameters.h"

// The Microsoft CryptoAPI RSA key blob (PUBLICKEYBLOB / PRIVATEKEYBLOB) in Base64, the text
// form in which peers exchange keys. Numbers in the blob are little-endian.
class CspKeyBlob {
public:
    // A public or private blob; nothing for text that is not one.
    static std::optional<RSAParameters> Import(std::string_view base64);
    // A private blob when asked and the key has its private part, else a public blob.
    // Throws std::invalid_argument for a key that has no blob form.
    static std::string Export(const RSAParameters& key, bool includePrivate);
};

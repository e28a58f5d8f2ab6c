// Key blobs arrive as Base64 text from peers and settings: any text must import as a key or as
// nothing, and a key that imports must work or fail cleanly in every use. The first byte picks
// whether the rest is the text itself (even) or the raw blob to wrap in Base64 (odd), so the
// fuzzer reaches the blob fields without having to find Base64 first.
#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "fuzz/game/FuzzCheck.h"
#include "game/net/Base64.h"
#include "game/net/CspKeyBlob.h"
#include "game/net/RSAEncode.h"
#include "game/net/RsaKey.h"

namespace {
// Private operations on keys past this size cost seconds each; the blob parsing is the same.
constexpr size_t kMaxUsedModulusBytes = 512;

bool SameNumber(const Bytes& a, const Bytes& b) {
    const auto trimmed = [](const Bytes& n) {
        size_t skip = 0;
        while (skip < n.size() && n[skip] == 0) ++skip;
        return ByteView(n).subspan(skip);
    };
    const ByteView x = trimmed(a), y = trimmed(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

// A blob written from an imported key reads back as the same key.
void CheckExport(const RSAParameters& key) {
    std::string text;
    try {
        text = CspKeyBlob::Export(key, true);
    } catch (const std::invalid_argument&) {
        return; // documented: a key without a blob form (a zero modulus, a long exponent)
    }
    const auto back = CspKeyBlob::Import(text);
    fuzz::Require(back.has_value(), "an exported blob imports");
    for (const auto member : {&RSAParameters::Exponent, &RSAParameters::Modulus, &RSAParameters::P, &RSAParameters::Q,
                              &RSAParameters::DP, &RSAParameters::DQ, &RSAParameters::InverseQ, &RSAParameters::D})
        fuzz::Require(SameNumber(key.*member, (*back).*member), "an exported blob keeps every number");
}

void UseKey(const RSAParameters& key, std::string_view text) {
    if (RsaKey::ModulusSize(key) > kMaxUsedModulusBytes) return;
    const Bytes message = ToBytes("a short message");
    RSAEncode rsa(key);
    const auto sealed = rsa.Encrypt(message);
    if (sealed) (void)rsa.Decrypt(*sealed);
    (void)RSAEncode::RSAEncrypt(message, key, false);
    const auto signature = RSAEncode::HashAndSign(message, text);
    (void)RSAEncode::VerifySignedHash(message, signature ? ByteView(*signature) : ByteView(message), text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const ByteView rest(data + 1, size - 1);
    const std::string text = data[0] % 2 == 0 ? ToText(rest) : Base64::Encode(rest);
    const auto key = CspKeyBlob::Import(text);
    if (!key) return 0;
    CheckExport(*key);
    UseKey(*key, text);
    return 0;
}

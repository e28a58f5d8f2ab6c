/*
 * Converts RSA keys between plain big-endian byte arrays and OpenSSL key objects. ToPkey turns
 * each array into a big number, collects the numbers in a parameter builder and imports the result
 * as a public key or a key pair. FromPkey goes the other way, reading each number out by its
 * parameter name. Each OpenSSL object is held by an owning handle, so a throw at any step releases
 * what was made before it.
 */
#include "game/net/RsaKey.h"

#include <openssl/core_names.h>

#include <utility>

namespace {
OpenSsl::Bignum ToBignum(const Bytes& value) {
    OpenSsl::Bignum bn(BN_bin2bn(value.data(), int(value.size()), nullptr));
    OpenSsl::Check(bn != nullptr, "RSA key number");
    return bn;
}

Bytes ReadNumber(const EVP_PKEY* key, const char* name) {
    // Starting from null makes OpenSSL allocate the number, which the caller must then free; the
    // handle below takes that over.
    BIGNUM* raw = nullptr;
    OpenSsl::Check(EVP_PKEY_get_bn_param(key, name, &raw) == 1, name);
    OpenSsl::Bignum bn(raw);
    // This is the shortest length that holds the value, so leading zero bytes are lost. A number
    // may thus come out a byte shorter than its usual width, and code that needs fixed-width
    // fields has to pad it on the left.
    Bytes out(size_t(BN_num_bytes(bn.get())));
    BN_bn2bin(bn.get(), out.data());
    return out;
}

// Leading zeros do not count: 00 C1 05 has size 2, and an array of zeros has size 0.
size_t SignificantSize(const Bytes& number) {
    size_t skip = 0;
    while (skip < number.size() && number[skip] == 0) ++skip;
    return number.size() - skip;
}
} // namespace

size_t RsaKey::ModulusSize(const RSAParameters& key) { return SignificantSize(key.Modulus); }

OpenSsl::Pkey RsaKey::ToPkey(const RSAParameters& key) {
    if (key.Modulus.empty() || key.Exponent.empty()) throw std::runtime_error("RSA key without modulus or exponent");
    const bool priv = key.HasPrivate();
    // A private key comes with all its factors or is refused; a partial set is never passed on to
    // OpenSSL.
    if (priv && (key.P.empty() || key.Q.empty() || key.DP.empty() || key.DQ.empty() || key.InverseQ.empty()))
        throw std::runtime_error("RSA private key without all its factors");

    // The builder keeps pointers to the numbers, so they live until the key is made.
    std::vector<std::pair<const char*, OpenSsl::Bignum>> numbers;
    numbers.emplace_back(OSSL_PKEY_PARAM_RSA_N, ToBignum(key.Modulus));
    numbers.emplace_back(OSSL_PKEY_PARAM_RSA_E, ToBignum(key.Exponent));
    if (priv) {
        numbers.emplace_back(OSSL_PKEY_PARAM_RSA_D, ToBignum(key.D));
        numbers.emplace_back(OSSL_PKEY_PARAM_RSA_FACTOR1, ToBignum(key.P));
        numbers.emplace_back(OSSL_PKEY_PARAM_RSA_FACTOR2, ToBignum(key.Q));
        numbers.emplace_back(OSSL_PKEY_PARAM_RSA_EXPONENT1, ToBignum(key.DP));
        numbers.emplace_back(OSSL_PKEY_PARAM_RSA_EXPONENT2, ToBignum(key.DQ));
        numbers.emplace_back(OSSL_PKEY_PARAM_RSA_COEFFICIENT1, ToBignum(key.InverseQ));
    }
    OpenSsl::ParamBld builder(OSSL_PARAM_BLD_new());
    OpenSsl::Check(builder != nullptr, "RSA key builder");
    for (const auto& [name, bn] : numbers)
        OpenSsl::Check(OSSL_PARAM_BLD_push_BN(builder.get(), name, bn.get()) == 1, "RSA key parameter");
    OpenSsl::Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    OpenSsl::Check(params != nullptr, "RSA key parameters");

    OpenSsl::PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    OpenSsl::Check(ctx && EVP_PKEY_fromdata_init(ctx.get()) == 1, "RSA key context");
    EVP_PKEY* raw = nullptr;
    // The selection decides which numbers are imported: without EVP_PKEY_KEYPAIR the private ones
    // would not become part of the key.
    OpenSsl::Check(EVP_PKEY_fromdata(ctx.get(), &raw, priv ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) == 1,
                   "RSA key import");
    return OpenSsl::Pkey(raw);
}

RSAParameters RsaKey::FromPkey(const EVP_PKEY* key, bool includePrivate) {
    RSAParameters out;
    out.Modulus = ReadNumber(key, OSSL_PKEY_PARAM_RSA_N);
    out.Exponent = ReadNumber(key, OSSL_PKEY_PARAM_RSA_E);
    // D stays empty here, so HasPrivate is false for the result.
    if (!includePrivate) return out;
    out.D = ReadNumber(key, OSSL_PKEY_PARAM_RSA_D);
    out.P = ReadNumber(key, OSSL_PKEY_PARAM_RSA_FACTOR1);
    out.Q = ReadNumber(key, OSSL_PKEY_PARAM_RSA_FACTOR2);
    out.DP = ReadNumber(key, OSSL_PKEY_PARAM_RSA_EXPONENT1);
    out.DQ = ReadNumber(key, OSSL_PKEY_PARAM_RSA_EXPONENT2);
    out.InverseQ = ReadNumber(key, OSSL_PKEY_PARAM_RSA_COEFFICIENT1);
    return out;
}

/*
 * Runs RSA encryption, decryption, signing, verification and key generation on OpenSSL's EVP
 * interface. Encryption and decryption share Transform, which takes the matching init and run
 * functions; the instance methods reuse the key built at construction, while the static ones build
 * a key for each call. Signing and verification take their keys from text blobs through KeyOfBlob.
 * Inside, errors travel as exceptions, and the outer functions catch them, log them and return an
 * empty result or false.
 */
#include "game/net/RSAEncode.h"

#include <openssl/rsa.h>

#include "game/net/CspKeyBlob.h"
#include "game/net/MD5Helper.h"
#include "game/net/RsaKey.h"
#include "game/util/GameDebug.h"

namespace {
// Must run after the init call, because OpenSSL accepts padding settings only once the context has
// an operation. The OAEP digests in turn are accepted only after the OAEP mode is set, so the &&
// order below matters. Both sides must use the same digests or decryption fails.
void SetPadding(EVP_PKEY_CTX* ctx, bool oaep) {
    if (!oaep) {
        OpenSsl::Check(EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0, "RSA padding");
        return;
    }
    OpenSsl::Check(EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) > 0 &&
                       EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha1()) > 0 &&
                       EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha1()) > 0,
                   "RSA OAEP padding");
}

// One encrypt or decrypt call of the EVP interface: init, padding, size, run.
template <class Init, class Run>
Bytes Transform(EVP_PKEY* key, ByteView data, bool oaep, Init init, Run run, const char* what) {
    // An object whose parameters gave no key gets this far with a null pointer, so the failure
    // shows on use and not at construction.
    if (!key) throw std::runtime_error(std::string(what) + ": no usable key");
    OpenSsl::PkeyCtx ctx(EVP_PKEY_CTX_new(key, nullptr));
    OpenSsl::Check(ctx && init(ctx.get()) == 1, what);
    SetPadding(ctx.get(), oaep);
    size_t size = 0;
    // With a null output the call only reports an upper bound for the result size.
    OpenSsl::Check(run(ctx.get(), nullptr, &size, data.data(), data.size()) == 1, what);
    Bytes out(size);
    OpenSsl::Check(run(ctx.get(), out.data(), &size, data.data(), data.size()) == 1, what);
    // The second call sets size to the bytes really written. Decrypting a 128-byte block that
    // holds a 32-character key first reports 128, then 32; without the resize the result would end
    // in 96 stray zero bytes.
    out.resize(size);
    return out;
}

// Turns a key that cannot be built into a log entry and a null handle, which lets the constructor
// finish with bad parameters.
OpenSsl::Pkey TryKey(const RSAParameters& params) {
    try {
        return RsaKey::ToPkey(params);
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string("RSA key error: ") + e.what());
        return nullptr;
    }
}
} // namespace

// m_Key is built from the member, not from the argument, which has been moved from by then. This
// relies on m_RSAParameters being declared before m_Key, since members are initialised in
// declaration order.
RSAEncode::RSAEncode(RSAParameters key) : m_RSAParameters(std::move(key)), m_Key(TryKey(m_RSAParameters)) {}

// Handles a single RSA block, so the input length is limited: OAEP with SHA-1 costs 42 bytes,
// leaving 128 - 42 = 86 for a 1024-bit key, and PKCS#1 v1.5 costs 11, leaving 117. Longer data
// makes OpenSSL fail and gives an empty result.
std::optional<Bytes> RSAEncode::Encrypt(EVP_PKEY* key, ByteView data, bool oaep) {
    try {
        return Transform(key, data, oaep, EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, "RSA encrypt");
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string(e.what()) + "\n" + "RSAEncode.RSAEncrypt");
        return std::nullopt;
    }
}

std::optional<Bytes> RSAEncode::Decrypt(EVP_PKEY* key, ByteView data, bool oaep) {
    try {
        return Transform(key, data, oaep, EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, "RSA decrypt");
    } catch (const std::exception& e) {
        // Undecryptable input is the sender's fault; it goes to the console, not the error log.
        GameDebug::Log(e.what());
        return std::nullopt;
    }
}

std::optional<Bytes> RSAEncode::RSAEncrypt(ByteView DataToEncrypt, const RSAParameters& RSAKeyInfo, bool DoOAEPPadding) {
    // This key lives for the one call only; a null one has already been logged by TryKey.
    OpenSsl::Pkey key = TryKey(RSAKeyInfo);
    return key ? Encrypt(key.get(), DataToEncrypt, DoOAEPPadding) : std::nullopt;
}

std::optional<Bytes> RSAEncode::RSADecrypt(ByteView DataToDecrypt, const RSAParameters& RSAKeyInfo, bool DoOAEPPadding) {
    OpenSsl::Pkey key = TryKey(RSAKeyInfo);
    return key ? Decrypt(key.get(), DataToDecrypt, DoOAEPPadding) : std::nullopt;
}

std::optional<Bytes> RSAEncode::Encrypt(ByteView data) { return Encrypt(m_Key.get(), data, true); }
std::optional<Bytes> RSAEncode::Decrypt(ByteView data) { return Decrypt(m_Key.get(), data, true); }

OpenSsl::Pkey RSAEncode::KeyOfBlob(std::string_view base64, bool needPrivate) {
    const auto params = CspKeyBlob::Import(base64);
    if (!params) throw std::runtime_error("not an RSA key blob");
    // Checked here because a public blob would still convert to a usable public key, and signing
    // would fail later with a less clear message.
    if (needPrivate && !params->HasPrivate()) throw std::runtime_error("the key blob holds no private key");
    return RsaKey::ToPkey(*params);
}

std::optional<Bytes> RSAEncode::HashAndSign(ByteView dataToSign, std::string_view str_Private_Key) {
    try {
        OpenSsl::Pkey key = KeyOfBlob(str_Private_Key, true);
        OpenSsl::MdCtx ctx(EVP_MD_CTX_new());
        // Owned by the digest context, so it must not be freed separately or used after ctx is
        // gone.
        EVP_PKEY_CTX* pctx = nullptr;
        OpenSsl::Check(ctx && EVP_DigestSignInit(ctx.get(), &pctx, EVP_sha1(), nullptr, key.get()) == 1, "sign init");
        OpenSsl::Check(EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) > 0, "sign padding");
        size_t size = 0;
        OpenSsl::Check(EVP_DigestSign(ctx.get(), nullptr, &size, dataToSign.data(), dataToSign.size()) == 1, "sign");
        Bytes signature(size);
        OpenSsl::Check(EVP_DigestSign(ctx.get(), signature.data(), &size, dataToSign.data(), dataToSign.size()) == 1,
                       "sign");
        signature.resize(size);
        return signature;
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string("HashAndSign error: ") + e.what());
        return std::nullopt;
    }
}

bool RSAEncode::VerifySignedHash(ByteView DataToVerify, ByteView SignedData, std::string_view str_Public_Key) {
    try {
        OpenSsl::Pkey key = KeyOfBlob(str_Public_Key, false);
        OpenSsl::MdCtx ctx(EVP_MD_CTX_new());
        EVP_PKEY_CTX* pctx = nullptr;
        OpenSsl::Check(ctx && EVP_DigestVerifyInit(ctx.get(), &pctx, EVP_sha1(), nullptr, key.get()) == 1,
                       "verify init");
        OpenSsl::Check(EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) > 0, "verify padding");
        // DataToVerify is the message and SignedData the signature. The result is 1 for a match, 0
        // for a mismatch and possibly negative for other errors, so only 1 may count as success.
        const int ok = EVP_DigestVerify(ctx.get(), SignedData.data(), SignedData.size(), DataToVerify.data(),
                                        DataToVerify.size());
        // Called only to empty the queue; otherwise these errors would appear in the message of
        // the next failure on this thread.
        if (ok != 1) OpenSsl::ErrorText(); // a wrong signature leaves errors queued
        return ok == 1;
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string("VerifySignedHash error: ") + e.what());
        return false;
    }
}

std::string RSAEncode::GetDataMD5(ByteView data) { return MD5Helper::MD5(data); }

bool RSAEncode::GenNewKey(std::string& str_Public_Key, std::string& str_Private_Key, int bits) {
    str_Public_Key.clear();
    str_Private_Key.clear();
    try {
        OpenSsl::Pkey key(EVP_RSA_gen(unsigned(bits)));
        OpenSsl::Check(key != nullptr, "RSA key generation");
        // Read with the private numbers because both blobs are exported from this one set.
        const RSAParameters params = RsaKey::FromPkey(key.get(), true);
        str_Public_Key = CspKeyBlob::Export(params, false);
        str_Private_Key = CspKeyBlob::Export(params, true);
        return true;
    } catch (const std::exception& e) {
        GameDebug::LogError(std::string("GenNewKey error: ") + e.what());
        return false;
    }
}

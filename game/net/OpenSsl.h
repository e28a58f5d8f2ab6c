#pragma once
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>
#include <stdexcept>
#include <string>

// Owning handles for OpenSSL objects and the library's error text.
class OpenSsl {
public:
    template <auto Free>
    struct Deleter {
        template <class T>
        void operator()(T* p) const {
            Free(p);
        }
    };
    using Pkey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
    using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX_free>>;
    using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX_free>>;
    using MdCtx = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX_free>>;
    using Bignum = std::unique_ptr<BIGNUM, Deleter<BN_free>>;
    using ParamBld = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD_free>>;
    using Params = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM_free>>;

    // Takes (and clears) the thread's OpenSSL error queue as one line.
    static std::string ErrorText();
    // Throws std::runtime_error("<what>: <library errors>") unless ok.
    static void Check(bool ok, const char* what);
};

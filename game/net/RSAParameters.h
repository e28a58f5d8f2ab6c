#pragma once
#include "game/net/Bytes.h"

// An RSA key in the standard parameter form: unsigned big-endian integers. A public key holds
// Exponent and Modulus; a private one all eight.
struct RSAParameters {
    Bytes Exponent;
    Bytes Modulus;
    Bytes P;
    Bytes Q;
    Bytes DP;
    Bytes DQ;
    Bytes InverseQ;
    Bytes D;

    bool HasPrivate() const { return !D.empty(); }
    RSAParameters PublicOnly() const {
        RSAParameters pub;
        pub.Exponent = Exponent;
        pub.Modulus = Modulus;
        return pub;
    }
};

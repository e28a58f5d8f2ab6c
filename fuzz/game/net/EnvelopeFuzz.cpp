// Envelopes come from the server: any bytes must open to the message or to nothing, never crash
// or read outside the input. The first byte picks the path, the rest is the data:
// 0 the whole envelope; 1 an AES part behind a valid key block; 2 AES alone, the next byte
// choosing the raw key length; 3 a message that must come back from sealing and opening.
#include <algorithm>
#include <cstdint>

#include "fuzz/game/FuzzCheck.h"
#include "fuzz/game/net/TestKey.h"
#include "game/net/AES256Encode.h"
#include "game/net/CspKeyBlob.h"
#include "game/net/RSAAndAES256.h"
#include "game/net/RSAEncode.h"

namespace {
RSAAndAES256& Envelope() {
    static RSAAndAES256 envelope(CspKeyBlob::Import(fuzz::kPrivateKeyBlob).value());
    return envelope;
}

// A sealed key block for a fixed AES key text, made once: the fuzzer then varies only the body.
const Bytes& KeyBlock() {
    static const Bytes block = [] {
        RSAEncode rsa(CspKeyBlob::Import(fuzz::kPrivateKeyBlob).value());
        return rsa.Encrypt(ToBytes("00112233445566778899aabbccddeeff")).value();
    }();
    return block;
}

void OpenBehindKeyBlock(ByteView body) {
    Bytes sealed = KeyBlock();
    sealed.insert(sealed.end(), body.begin(), body.end());
    (void)Envelope().Decrypt(sealed);
}

void AesAlone(ByteView rest) {
    if (rest.empty()) return;
    const size_t keySize = std::min<size_t>(rest[0] % 33, rest.size() - 1);
    const ByteView key = rest.subspan(1, keySize), body = rest.subspan(1 + keySize);
    (void)AES256Encode::AESDecode(body, key);
    (void)AES256Encode::AESDecode(body, std::string_view("a key text shorter than 32"));
    const auto sealed = AES256Encode::AESEncode(body, "a key text shorter than 32");
    fuzz::Require(sealed.has_value(), "AES with an ASCII text key seals anything");
    fuzz::Require(AES256Encode::AESDecode(*sealed, std::string_view("a key text shorter than 32")) ==
                      Bytes(body.begin(), body.end()),
                  "AES opens what it sealed");
}

void RoundTrip(ByteView message) {
    const auto sealed = Envelope().Encrypt(message);
    fuzz::Require(sealed.has_value(), "an envelope seals any message");
    fuzz::Require(Envelope().Decrypt(*sealed) == Bytes(message.begin(), message.end()),
                  "an envelope opens what it sealed");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const ByteView rest(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: (void)Envelope().Decrypt(rest); break;
    case 1: OpenBehindKeyBlock(rest); break;
    case 2: AesAlone(rest); break;
    default: RoundTrip(rest); break;
    }
    return 0;
}

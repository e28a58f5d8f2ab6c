/*
 * Converts RSA keys between big-endian number fields and a Base64 blob whose numbers are
 * little-endian. Import decodes the text, checks the header and the remaining length before it
 * reads any key number, and gives nothing on a mismatch. Export writes the same layout: header,
 * modulus, then for a private key P, Q, DP, DQ, InverseQ and D. The blob has no field tags, so
 * both directions must keep this order and these widths.
 */
#include "game/net/CspKeyBlob.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "game/net/Base64.h"

namespace {
constexpr std::uint8_t kPublicKeyBlob = 0x06;
constexpr std::uint8_t kPrivateKeyBlob = 0x07;
constexpr std::uint8_t kBlobVersion = 0x02;
constexpr std::uint32_t kAlgKeyExchange = 0x0000A400; // CALG_RSA_KEYX, what key containers export
constexpr std::uint32_t kAlgSign = 0x00002400;        // CALG_RSA_SIGN
constexpr std::uint32_t kMagicPublic = 0x31415352;    // "RSA1"
constexpr std::uint32_t kMagicPrivate = 0x32415352;   // "RSA2"
constexpr std::uint32_t kMaxBits = 16384;

// A cursor over bytes it does not own, so the data must outlive it. The reading methods check no
// bounds; the caller asks Has for the whole stretch first.
class Reader {
public:
    explicit Reader(const Bytes& data) : data_(data) {}
    // Comparing with what is left, instead of adding n to pos_, cannot overflow while pos_ is
    // within the data.
    bool Has(size_t n) const { return n <= data_.size() - pos_; }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(data_[pos_ + size_t(i)]) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::uint8_t U8() { return data_[pos_++]; }
    void Skip(size_t n) { pos_ += n; }
    // A little-endian number of n bytes, returned big-endian.
    Bytes Number(size_t n) {
        Bytes out(data_.begin() + long(pos_), data_.begin() + long(pos_ + n));
        std::reverse(out.begin(), out.end());
        pos_ += n;
        return out;
    }
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    const Bytes& data_;
    size_t pos_ = 0;
};

void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Drops leading zero bytes; an all-zero number becomes empty, which Export refuses for the modulus
// and exponent.
Bytes Trimmed(const Bytes& number) {
    auto first = std::find_if(number.begin(), number.end(), [](std::uint8_t b) { return b != 0; });
    return Bytes(first, number.end());
}

// A big-endian number written little-endian in exactly n bytes.
void PutNumber(Bytes& out, const Bytes& number, size_t n) {
    const Bytes value = Trimmed(number);
    if (value.size() > n) throw std::invalid_argument("RSA key number longer than its blob field");
    // The reversed value comes first and the zero padding after it: 12 34 in four bytes becomes 34
    // 12 00 00.
    out.insert(out.end(), value.rbegin(), value.rend());
    out.insert(out.end(), n - value.size(), 0);
}
} // namespace

std::optional<RSAParameters> CspKeyBlob::Import(std::string_view base64) {
    const auto data = Base64::Decode(base64);
    if (!data) return std::nullopt;
    Reader r(*data);
    // The header is 20 bytes: type, version, two reserved bytes and four 32-bit fields.
    if (!r.Has(20)) return std::nullopt;
    const std::uint8_t type = r.U8();
    const std::uint8_t version = r.U8();
    r.Skip(2); // reserved
    const std::uint32_t alg = r.U32();
    const std::uint32_t magic = r.U32();
    const std::uint32_t bits = r.U32();
    const std::uint32_t exponent = r.U32();
    const bool priv = type == kPrivateKeyBlob;
    if ((type != kPublicKeyBlob && !priv) || version != kBlobVersion) return std::nullopt;
    if (alg != kAlgKeyExchange && alg != kAlgSign) return std::nullopt;
    if (magic != (priv ? kMagicPrivate : kMagicPublic)) return std::nullopt;
    // A multiple of 16 bits makes both full and half whole byte counts: 2048 bits give 256 and
    // 128, so a private key needs 2 * 256 + 5 * 128 = 1152 bytes after the header.
    if (bits == 0 || bits > kMaxBits || bits % 16 != 0 || exponent == 0) return std::nullopt;

    const size_t full = bits / 8, half = bits / 16;
    if (!r.Has(priv ? full * 2 + half * 5 : full)) return std::nullopt;
    RSAParameters key;
    // The exponent is turned into big-endian bytes without leading zeros: 65537 becomes 01 00 01.
    key.Exponent = Trimmed(Bytes{std::uint8_t(exponent >> 24), std::uint8_t(exponent >> 16), std::uint8_t(exponent >> 8),
                                 std::uint8_t(exponent)});
    key.Modulus = r.Number(full);
    if (priv) {
        key.P = r.Number(half);
        key.Q = r.Number(half);
        key.DP = r.Number(half);
        key.DQ = r.Number(half);
        key.InverseQ = r.Number(half);
        key.D = r.Number(full);
    }
    // Bytes left over after the last number make the whole blob invalid.
    if (!r.AtEnd()) return std::nullopt;
    return key;
}

std::string CspKeyBlob::Export(const RSAParameters& key, bool includePrivate) {
    const Bytes modulus = Trimmed(key.Modulus);
    const Bytes exponent = Trimmed(key.Exponent);
    if (modulus.empty() || exponent.empty() || exponent.size() > 4) throw std::invalid_argument("RSA key has no blob form");
    const bool priv = includePrivate && key.HasPrivate();
    // Rounds the modulus length up to an even count so that half is exact: 129 bytes give full
    // 130, half 65 and a stated size of 1040 bits.
    const size_t full = (modulus.size() + 1) / 2 * 2, half = full / 2;
    const auto bits = std::uint32_t(full * 8);
    std::uint32_t e = 0;
    for (const std::uint8_t b : exponent) e = (e << 8) | b;

    Bytes out{priv ? kPrivateKeyBlob : kPublicKeyBlob, kBlobVersion, 0, 0};
    PutU32(out, kAlgKeyExchange);
    PutU32(out, priv ? kMagicPrivate : kMagicPublic);
    PutU32(out, bits);
    PutU32(out, e);
    PutNumber(out, modulus, full);
    if (priv) {
        for (const Bytes* part : {&key.P, &key.Q, &key.DP, &key.DQ, &key.InverseQ}) PutNumber(out, *part, half);
        PutNumber(out, key.D, full);
    }
    return Base64::Encode(out);
}

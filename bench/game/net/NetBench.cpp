/*
 * Measures the throughput of the message layer: sealing and opening an RSA and AES envelope,
 * writing and reading binary fields, and the CRC32 and MD5 digests. Inputs come from a fixed byte
 * formula and one key shared by the envelope benchmarks. Keys, messages and the sealed sample are
 * prepared before the timed loops, so the rates cover the operation itself.
 */
#include <benchmark/benchmark.h>

#include "game/net/CRC32.h"
#include "game/net/CspKeyBlob.h"
#include "game/net/MD5Helper.h"
#include "game/net/NetBitConverter.h"
#include "game/net/RSAAndAES256.h"

namespace {

// Generated on the first call and kept for the process, so callers must fetch it before their loop
// to keep key generation out of the time.
const RSAParameters& Key() {
    static const RSAParameters key = [] {
        std::string pub, priv;
        RSAEncode::GenNewKey(pub, priv, 1024);
        return *CspKeyBlob::Import(priv);
    }();
    return key;
}

// Bytes run 7, 38, 69 and so on, wrapping at 256. As 31 is odd, all 256 values appear before the
// pattern repeats.
Bytes Message(size_t size) {
    Bytes m(size);
    for (size_t i = 0; i < size; ++i) m[i] = std::uint8_t(i * 31 + 7);
    return m;
}

void EnvelopeSeal(benchmark::State& state) {
    RSAAndAES256 envelope(Key().PublicOnly());
    const Bytes message = Message(size_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(envelope.Encrypt(message));
    // Counts plain message bytes, as EnvelopeOpen does, so the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(EnvelopeSeal)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void EnvelopeOpen(benchmark::State& state) {
    RSAAndAES256 envelope(Key());
    const Bytes sealed = *envelope.Encrypt(Message(size_t(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(envelope.Decrypt(sealed));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(EnvelopeOpen)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// A message of mixed fields written and read back, 4096 times per iteration.
void CodecRoundTrip(benchmark::State& state) {
    // 27 bytes a record, with fields at offsets 0, 1, 3, 7, 15 and 19, which both loops must keep
    // to; the buffer is 110592 bytes.
    constexpr int kRecords = 4096, kRecordSize = 1 + 2 + 4 + 8 + 4 + 8;
    Bytes buffer(kRecords * kRecordSize);
    for (auto _ : state) {
        for (int r = 0, at = 0; r < kRecords; ++r, at += kRecordSize) {
            NetBitConverter::Write(buffer, at, true);
            NetBitConverter::Write(buffer, at + 1, std::int16_t(r));
            NetBitConverter::Write(buffer, at + 3, std::int32_t(r * 7));
            // Widened before the shift, since shifting a 32-bit int by 33 is undefined; the result
            // exercises the upper half of the field.
            NetBitConverter::Write(buffer, at + 7, std::int64_t(r) << 33);
            NetBitConverter::Write(buffer, at + 15, float(r) * 0.5f);
            NetBitConverter::Write(buffer, at + 19, double(r) * 0.25);
        }
        // Summing keeps the reads from being optimized away. The casts drop fractions: record 3
        // adds 1 for 1.5 and 0 for 0.75.
        std::int64_t sum = 0;
        for (int r = 0, at = 0; r < kRecords; ++r, at += kRecordSize) {
            sum += NetBitConverter::ReadBool(buffer, at) + NetBitConverter::ReadInt16(buffer, at + 1) +
                   NetBitConverter::ReadInt32(buffer, at + 3) + NetBitConverter::ReadInt64(buffer, at + 7) +
                   std::int64_t(NetBitConverter::ReadFloat(buffer, at + 15)) +
                   std::int64_t(NetBitConverter::ReadDouble(buffer, at + 19));
        }
        benchmark::DoNotOptimize(sum);
    }
    // Doubled because each byte is written once and read once; the items below count six fields
    // the same way.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()) * 2);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords * 6 * 2);
}
BENCHMARK(CodecRoundTrip);

void Crc32(benchmark::State& state) {
    const Bytes data = Message(1 << 20);
    for (auto _ : state) benchmark::DoNotOptimize(CRC32::GetCRC32(data));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(Crc32);

void Md5(benchmark::State& state) {
    const Bytes data = Message(1 << 20);
    for (auto _ : state) benchmark::DoNotOptimize(MD5Helper::MD5(data));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(Md5);

} // namespace

BENCHMARK_MAIN();

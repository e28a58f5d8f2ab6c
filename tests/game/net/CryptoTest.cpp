/*
 * Checks the key blob, RSA, AES, envelope and Base64 code mostly against the openssl command line,
 * where possible both ways: openssl must read what the code writes, and the code must read what
 * openssl writes. The CryptoTest fixture makes one key in a temporary directory before its first
 * test, and its static helpers hand that key out as PEM files, blob text or parsed parameters. Cli
 * exchanges bytes with openssl through two fixed file names in that directory, so its calls have
 * to run one after another. Failure tests also count log lines, so a LogCapture starts just before
 * the calls it should see. The last two tests need no key and stand outside the fixture.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/net/AES256Encode.h"
#include "game/net/Base64.h"
#include "game/net/CspKeyBlob.h"
#include "game/net/RSAAndAES256.h"
#include "game/net/RSAEncode.h"
#include "tests/game/net/ToolRunner.h"
#include "tests/support/LogCapture.h"

namespace {

using test::Quote;

// The length is compared first, so an empty text passes only for length 0. Upper-case digits fail,
// because only a to f are in the set.
bool IsLowerHex(std::string_view text, size_t length) {
    return text.size() == length &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}
using test::RunTool;

// One 1024-bit key made by the openssl command line, in PEM and in both key blob forms.
class CryptoTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The first command has to come first, as the
    // other three all read key.pem.
    static void SetUpTestSuite() {
        dir_ = new test::TempDir();
        RunTool("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out " + Quote(Path("key.pem")));
        RunTool("openssl rsa -in " + Quote(Path("key.pem")) + " -pubout -out " + Quote(Path("pub.pem")));
        RunTool("openssl rsa -in " + Quote(Path("key.pem")) + " -outform MSBLOB -out " + Quote(Path("key.blob")));
        RunTool("openssl rsa -in " + Quote(Path("key.pem")) + " -pubout -outform MSBLOB -out " + Quote(Path("pub.blob")));
    }
    // The suite owns the directory object from SetUpTestSuite until here, so no test may delete
    // it.
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::filesystem::path Path(std::string_view name) { return *dir_ / name; }
    // Import and Export work on Base64 text, so the raw file bytes are encoded before they are
    // compared or imported.
    static std::string PrivateBlob() { return Base64::Encode(test::ReadFile(Path("key.blob"))); }
    static std::string PublicBlob() { return Base64::Encode(test::ReadFile(Path("pub.blob"))); }
    // value() throws if the import gives nothing, which ends the test there instead of letting it
    // go on with an empty key.
    static RSAParameters PrivateKey() { return CspKeyBlob::Import(PrivateBlob()).value(); }

    // Runs an openssl command on `input` and returns what it wrote to `out`.
    static Bytes Cli(const std::string& args, ByteView input) {
        test::WriteFile(Path("in.bin"), input);
        // The next call overwrites both files, so the output is read into memory before returning.
        RunTool("openssl " + args + " -in " + Quote(Path("in.bin")) + " -out " + Quote(Path("out.bin")));
        return test::ReadFile(Path("out.bin"));
    }
    static std::string RsaArgs(bool oaep) {
        // The OAEP hash and the MGF1 hash are both named because the two sides must agree on each,
        // or decryption fails.
        return oaep ? " -pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha1 -pkeyopt rsa_mgf1_md:sha1"
                    : " -pkeyopt rsa_padding_mode:pkcs1";
    }
    static std::string AesArgs(bool decrypt, ByteView key) {
        // -K takes the raw key in hex, so openssl derives nothing from a password. ECB needs no
        // IV, and openssl adds block padding by default.
        return std::string("enc -aes-256-ecb") + (decrypt ? " -d" : "") + " -K " + test::Hex(key);
    }

    // Static because gtest builds a new fixture object for each test, while the files must last
    // for the whole suite.
    static test::TempDir* dir_;
};
test::TempDir* CryptoTest::dir_ = nullptr;

TEST_F(CryptoTest, KeyBlobsMatchTheCommandLine) {
    const RSAParameters key = PrivateKey();
    std::string modulus = RunTool("openssl rsa -in " + Quote(Path("key.pem")) + " -noout -modulus");
    // The whole line is lowered, digits and the "Modulus=" label alike, hence the lower-case label
    // below. The cast matters because tolower is undefined for negative char values.
    for (char& c : modulus) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ("modulus=" + test::Hex(key.Modulus), modulus.substr(0, modulus.find('\n')));

    // Our writer produces the same bytes as openssl's, in both forms.
    EXPECT_EQ(CspKeyBlob::Export(key, true), PrivateBlob());
    EXPECT_EQ(CspKeyBlob::Export(key, false), PublicBlob());
    const auto pub = CspKeyBlob::Import(PublicBlob());
    ASSERT_TRUE(pub);
    EXPECT_FALSE(pub->HasPrivate());
    EXPECT_EQ(pub->Modulus, key.Modulus);
    // 65537 is 0x010001. These bytes read the same in both directions, so this line checks that
    // the exponent is cut to three bytes, while byte order is covered by the modulus.
    EXPECT_EQ(pub->Exponent, (Bytes{1, 0, 1}));
}

TEST_F(CryptoTest, GeneratedKeyBlobsReadByTheCommandLine) {
    std::string pub, priv;
    ASSERT_TRUE(RSAEncode::GenNewKey(pub, priv, 1024));
    test::WriteFile(Path("gen.blob"), Base64::Decode(priv).value());
    // -check tests that the private numbers fit together, so this proves more than a readable
    // layout.
    EXPECT_NE(RunTool("openssl rsa -inform MSBLOB -in " + Quote(Path("gen.blob")) + " -noout -check").find("RSA key ok"),
              std::string::npos);
    test::WriteFile(Path("genpub.blob"), Base64::Decode(pub).value());
    EXPECT_NE(RunTool("openssl rsa -pubin -inform MSBLOB -in " + Quote(Path("genpub.blob")) + " -noout -text")
                  .find("Public-Key: (1024 bit)"),
              std::string::npos);
    ASSERT_TRUE(RSAEncode::GenNewKey(pub, priv));
    EXPECT_EQ(CspKeyBlob::Import(priv)->Modulus.size(), 256u); // 2048 bits by default
}

TEST_F(CryptoTest, RejectsMalformedKeyBlobs) {
    // Each entry below spoils one header byte of a good private blob: the type at 0, the format
    // number at 1, the first magic letter at 8, and the low byte of the bit length at 12, which
    // turns 1024 into 1025.
    Bytes blob = test::ReadFile(Path("key.blob"));
    const struct {
        size_t at;
        std::uint8_t value;
    } corruptions[] = {{0, 0x05}, {1, 0x03}, {8, 'X'}, {12, 0x01}};
    for (const auto& c : corruptions) {
        // A fresh copy each time, so a refusal is due to that one byte alone.
        Bytes bad = blob;
        bad[c.at] = c.value;
        EXPECT_FALSE(CspKeyBlob::Import(Base64::Encode(bad))) << c.at;
    }
    EXPECT_FALSE(CspKeyBlob::Import(Base64::Encode(ByteView(blob).first(blob.size() - 1))));
    EXPECT_FALSE(CspKeyBlob::Import("not base64!"));
    // Empty text is valid Base64 for no bytes, so it has to be refused for lack of a header,
    // unlike the line above.
    EXPECT_FALSE(CspKeyBlob::Import(""));
}

TEST_F(CryptoTest, AesMatchesTheCommandLineBothWays) {
    const std::string keyText = "0123456789abcdef0123456789abcdef";
    const Bytes key = ToBytes(keyText);
    // The lengths cover the padding cases: 0 and 1 byte become 16, a full block of 16 becomes 32,
    // and 1000 becomes 1008.
    for (const std::string& message : {std::string(), std::string("x"), std::string(16, 'a'), std::string(1000, '\x7f')}) {
        const auto ours = AES256Encode::AESEncode(ToBytes(message), keyText);
        ASSERT_TRUE(ours);
        // ECB with a fixed key gives the same output for the same input, so the ciphertexts can be
        // compared directly.
        EXPECT_EQ(*ours, Cli(AesArgs(false, key), ToBytes(message))) << message.size();
        const Bytes theirs = Cli(AesArgs(false, key), ToBytes(message));
        EXPECT_EQ(AES256Encode::AESDecode(theirs, keyText), ToBytes(message));
    }
}

TEST_F(CryptoTest, AesKeyTextIsCutAndPaddedToThirtyTwoCharacters) {
    const Bytes message = ToBytes("hello envelope");
    // 5 letters and 27 spaces make the 32 characters.
    const std::string padded = "short" + std::string(27, ' ');
    EXPECT_EQ(AES256Encode::AESEncode(message, "short"), AES256Encode::AESEncode(message, padded));
    EXPECT_EQ(AES256Encode::AESEncode(message, "short"), Cli(AesArgs(false, ToBytes(padded)), message));
    const std::string exact(32, 'k');
    EXPECT_EQ(AES256Encode::AESEncode(message, exact + "ignored"), AES256Encode::AESEncode(message, exact));

    AES256Encode codec("shared secret");
    EXPECT_EQ(codec.Decrypt(codec.Encrypt(message).value()), message);
    EXPECT_FALSE(AES256Encode::AESDecode(Bytes(15, 1), "shared secret")); // not whole blocks
    // A wrong key shows up as bad padding, which random data could pass by chance. Key and message
    // are fixed here, so the outcome is the same on each run.
    EXPECT_FALSE(AES256Encode::AESDecode(codec.Encrypt(message).value(), "another secret"));

    vr::test::LogCapture log;
    // Two characters of three bytes each plus 30 padding spaces make 36 bytes.
    EXPECT_FALSE(AES256Encode::AESEncode(message, "\xe5\xaf\x86\xe9\x92\xa5")); // not 32 bytes in UTF-8
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(CryptoTest, AesKeyTextInAnotherEncodingMatchesPythonAndTheCommandLine) {
    const Bytes message = ToBytes("a message for a Latin-1 peer");
    // Cut by characters, not bytes: the long key keeps 32 characters, 32 bytes in Latin-1.
    for (const std::string keyText : {"clé über alles", "Schlüssel für die Tür, größer als zweiunddreißig"}) {
        SCOPED_TRACE(keyText);
        // Python's codecs make the key bytes (the text goes in as hex, free of shell quoting).
        const Bytes key = test::FromHex(RunTool("python3 -c \"print(bytes.fromhex('" + test::Hex(ToBytes(keyText)) +
                                                "').decode('utf-8')[:32].ljust(32).encode('latin-1').hex())\""));
        // Checks the reference itself before it is used: 32 characters at one byte each. The first
        // key has 14 characters, so Python adds 18 spaces.
        ASSERT_EQ(key.size(), 32u);
        const auto ours = AES256Encode::AESEncode(message, keyText, "ISO-8859-1");
        ASSERT_TRUE(ours);
        EXPECT_EQ(*ours, Cli(AesArgs(false, key), message));
        EXPECT_EQ(Cli(AesArgs(true, key), *ours), message);
        // Decoding under an alias of the encoding name must give the same key bytes.
        EXPECT_EQ(AES256Encode::AESDecode(*ours, keyText, "latin1"), message);
    }
    // ASCII characters have the same bytes in GBK and in UTF-8, so naming the encoding changes
    // nothing.
    EXPECT_EQ(AES256Encode::AESEncode(message, "ascii key", "GBK"), AES256Encode::AESEncode(message, "ascii key"));
}

TEST_F(CryptoTest, AesKeyThatIsNoAes256KeyInItsEncodingIsRefused) {
    const Bytes sealed = AES256Encode::AESEncode(ToBytes("sealed"), "short").value();
    // Padding counts characters and the check counts bytes, so 32 characters in UTF-16LE make 64
    // bytes. The empty encoding name is treated as UTF-8.
    const struct {
        const char* encoding;
        std::string keyText;
        const char* why;
    } cases[] = {{"", "密钥", "gives 36 bytes in UTF-8"},
                 {"UTF-16LE", "short", "gives 64 bytes in UTF-16LE"},
                 {"ISO-8859-1", "密钥", "ISO-8859-1 cannot hold"},
                 {"no-such-code", "short", "unknown text encoding: no-such-code"},
                 {"ISO-8859-1", "\xff\xfe not UTF-8", "not UTF-8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        vr::test::LogCapture log;
        EXPECT_FALSE(AES256Encode::AESEncode(sealed, c.keyText, c.encoding));
        EXPECT_FALSE(AES256Encode::AESDecode(sealed, c.keyText, c.encoding));
        const auto errors = log.errors();
        // One error from the encode call and one from the decode call.
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find(c.keyText), std::string::npos) << "the key is never logged";
    }
}

TEST_F(CryptoTest, RsaMatchesTheCommandLineBothWays) {
    const RSAParameters key = PrivateKey();
    const Bytes message = ToBytes("thirty-two bytes of an AES key!!");
    // RSA padding is random, so ciphertexts cannot be compared, and each direction is checked by
    // decrypting. The wrong-padding check asks only that the message does not come back, since
    // some libraries return random bytes instead of an error.
    for (const bool oaep : {true, false}) {
        SCOPED_TRACE(oaep ? "OAEP" : "PKCS#1 v1.5");
        const auto ours = RSAEncode::RSAEncrypt(message, key.PublicOnly(), oaep);
        ASSERT_TRUE(ours);
        EXPECT_EQ(ours->size(), 128u);
        EXPECT_EQ(Cli("pkeyutl -decrypt -inkey " + Quote(Path("key.pem")) + RsaArgs(oaep), *ours), message);

        const Bytes theirs = Cli("pkeyutl -encrypt -pubin -inkey " + Quote(Path("pub.pem")) + RsaArgs(oaep), message);
        EXPECT_EQ(RSAEncode::RSADecrypt(theirs, key, oaep), message);
        // The wrong padding does not read it.
        EXPECT_NE(RSAEncode::RSADecrypt(theirs, key, !oaep), std::optional<Bytes>(message));
    }
    // No padding is passed here, so the round trip shows that both methods choose the same one.
    RSAEncode instance(key);
    EXPECT_EQ(instance.Decrypt(instance.Encrypt(message).value()), message);
}

TEST_F(CryptoTest, RsaFailuresGiveNothing) {
    vr::test::LogCapture log;
    // OAEP with SHA-1 takes 42 of the 128 bytes, which leaves at most 86 for the message.
    EXPECT_FALSE(RSAEncode::RSAEncrypt(Bytes(200, 1), PrivateKey(), true)); // longer than the key allows
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_FALSE(RSAEncode::RSADecrypt(Bytes(128, 7), PrivateKey(), true));
    EXPECT_FALSE(RSAEncode::RSAEncrypt(Bytes(4, 1), RSAParameters{}, true));
    RSAParameters publicOnly = PrivateKey().PublicOnly();
    EXPECT_FALSE(RSAEncode::RSADecrypt(Bytes(128, 7), publicOnly, true));
}

TEST_F(CryptoTest, SignaturesMatchTheCommandLineBothWays) {
    const Bytes data = ToBytes("level 7 cleared with 3 stars");
    const auto ours = RSAEncode::HashAndSign(data, PrivateBlob());
    ASSERT_TRUE(ours);
    test::WriteFile(Path("data.bin"), data);
    test::WriteFile(Path("sig.bin"), *ours);
    EXPECT_NE(RunTool("openssl dgst -sha1 -verify " + Quote(Path("pub.pem")) + " -signature " + Quote(Path("sig.bin")) +
                      " " + Quote(Path("data.bin")))
                  .find("Verified OK"),
              std::string::npos);

    RunTool("openssl dgst -sha1 -sign " + Quote(Path("key.pem")) + " -out " + Quote(Path("theirs.bin")) + " " +
            Quote(Path("data.bin")));
    const Bytes theirs = test::ReadFile(Path("theirs.bin"));
    EXPECT_EQ(theirs, *ours); // PKCS#1 v1.5 signatures are deterministic
    EXPECT_TRUE(RSAEncode::VerifySignedHash(data, theirs, PublicBlob()));
    Bytes tampered = data;
    // Flips a single bit, turning the "l" of "level" into "m".
    tampered[0] ^= 1;
    EXPECT_FALSE(RSAEncode::VerifySignedHash(tampered, theirs, PublicBlob()));

    // Starts after the tampered check, so the count of two covers only the unusable keys below.
    vr::test::LogCapture log;
    EXPECT_FALSE(RSAEncode::HashAndSign(data, PublicBlob())); // no private part
    EXPECT_FALSE(RSAEncode::VerifySignedHash(data, theirs, "garbage"));
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(CryptoTest, EnvelopeOpensWithTheCommandLine) {
    RSAAndAES256 envelope(PrivateKey().PublicOnly());
    const Bytes message = ToBytes(std::string(3000, 'm') + "end");
    const auto sealed = envelope.Encrypt(message);
    ASSERT_TRUE(sealed);
    ASSERT_GT(sealed->size(), 128u);
    const ByteView all(*sealed);
    // The envelope is one 128-byte RSA block followed by the AES body. The block holds the key as
    // text, and those 32 characters are themselves the AES key, not the 16 bytes they would spell
    // as hex.
    const Bytes keyText = Cli("pkeyutl -decrypt -inkey " + Quote(Path("key.pem")) + RsaArgs(true), all.first(128));
    EXPECT_TRUE(IsLowerHex(ToText(keyText), 32));
    EXPECT_EQ(Cli(AesArgs(true, keyText), all.subspan(128)), message);
}

TEST_F(CryptoTest, EnvelopeMadeByTheCommandLineOpens) {
    const std::string keyText = "00112233445566778899aabbccddeeff";
    const Bytes message = ToBytes("{\"coin\":420,\"stars\":3}");
    Bytes sealed = Cli("pkeyutl -encrypt -pubin -inkey " + Quote(Path("pub.pem")) + RsaArgs(true), ToBytes(keyText));
    const Bytes body = Cli(AesArgs(false, ToBytes(keyText)), message);
    sealed.insert(sealed.end(), body.begin(), body.end());
    RSAAndAES256 envelope(PrivateKey());
    EXPECT_EQ(envelope.Decrypt(sealed), message);
}

TEST_F(CryptoTest, EnvelopeEdges) {
    RSAAndAES256 envelope(PrivateKey());
    EXPECT_EQ(envelope.Decrypt(envelope.Encrypt({}).value()), Bytes{});
    const Bytes sealed = envelope.Encrypt(ToBytes("x")).value();
    // One RSA block plus "x" padded to one AES block.
    EXPECT_EQ(sealed.size(), 128u + 16u);
    // Even an empty message is sealed with 16 bytes of padding, so a missing body is an error and
    // not an empty message.
    EXPECT_FALSE(envelope.Decrypt(ByteView(sealed).first(128))); // no valid empty AES part
    {
        vr::test::LogCapture log;
        EXPECT_FALSE(envelope.Decrypt(Bytes(5, 0)));
        EXPECT_TRUE(log.contains("RSAAndAES256 decrypt error dataLength:5 < EncryAESKeyLength"));
    }
    std::string pub, priv;
    ASSERT_TRUE(RSAEncode::GenNewKey(pub, priv, 2048));
    vr::test::LogCapture log;
    // A 2048-bit key would make a 256-byte first block, and a reader that splits at 128 could not
    // open it.
    EXPECT_FALSE(RSAAndAES256(*CspKeyBlob::Import(pub)).Encrypt(ToBytes("x"))); // peers expect 128 key bytes
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(RSAAndAES256Key, IsThirtyTwoFreshLowerCaseHexDigits) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string key = RSAAndAES256::NewAESKey();
        EXPECT_TRUE(IsLowerHex(key, 32)) << key;
        seen.insert(key);
    }
    // 32 hex digits carry 128 bits, so a repeat among 200 keys points to a generator that is not
    // random.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Base64, RoundTripsAndRejectsJunk) {
    // Lengths 0 to 6 leave every possible remainder: "f" needs two padding signs, "fo" one and
    // "foo" none.
    for (const std::string_view text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        const std::string encoded = Base64::Encode(ToBytes(text));
        EXPECT_EQ(Base64::Decode(encoded), ToBytes(text)) << encoded;
    }
    EXPECT_EQ(Base64::Encode(ToBytes("foob")), "Zm9vYg==");
    // A line break inside the text is skipped, while a length that is no multiple of four and a
    // foreign character are refused below.
    EXPECT_EQ(Base64::Decode("Zm9v\nYmFy"), ToBytes("foobar"));
    EXPECT_FALSE(Base64::Decode("Zm9"));
    EXPECT_FALSE(Base64::Decode("Zm9$"));
}

} // namespace

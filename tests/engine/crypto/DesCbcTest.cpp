#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/DesCbc.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"
#include "tests/engine/crypto/CryptoVectors.h"

namespace engine::crypto {
namespace {

using vintrel::test::crypto_vectors::STORED_VECTORS;

Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

DesCbc::Key KeyOf(const Bytes& b) { return DesCbc::Key(b.data(), DesCbc::KEY_SIZE); }
DesCbc::Iv IvOf(const Bytes& b) { return DesCbc::Iv(b.data(), DesCbc::BLOCK_SIZE); }

TEST(Pbkdf2, MatchesPublishedAndOpensslVectors) {
    // RFC 6070 (PBKDF2-HMAC-SHA1), then the 8-byte keys the openssl command line derived.
    EXPECT_EQ(Pbkdf2HmacSha1("password", FromText("salt"), 1, 20), FromHex("0c60c80f961f0e71f3a9b524af6012062fe037a6"));
    EXPECT_EQ(Pbkdf2HmacSha1("password", FromText("salt"), 2, 20), FromHex("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"));
    EXPECT_EQ(Pbkdf2HmacSha1("password", FromText("salt"), 4096, 20), FromHex("4b007901b765489abead49d926f721d065a429c1"));
    for (const auto& v : STORED_VECTORS)
        EXPECT_EQ(Pbkdf2HmacSha1(v.password, FromHex(v.iv_hex), 5, 8), FromHex(v.key_hex)) << v.password << " " << v.iv_hex;
}

TEST(Pbkdf2, RefusesNoIterationsOrNoOutput) {
    EXPECT_THROW(Pbkdf2HmacSha1("p", FromText("salt"), 0, 8), std::invalid_argument);
    EXPECT_THROW(Pbkdf2HmacSha1("p", FromText("salt"), 1, 0), std::invalid_argument);
}

TEST(DesCbc, EncryptsAndDecryptsTheOpensslVectors) {
    for (const auto& v : STORED_VECTORS) {
        SCOPED_TRACE(v.plain);
        const Bytes stored = Base64Decode(v.stored).Value();
        const Bytes iv(stored.begin(), stored.begin() + 8);
        const Bytes cipher(stored.begin() + 8, stored.end());
        ASSERT_EQ(iv, FromHex(v.iv_hex));
        const Bytes key = FromHex(v.key_hex);
        EXPECT_EQ(DesCbc::Encrypt(KeyOf(key), IvOf(iv), FromText(v.plain)), cipher);
        const auto plain = DesCbc::Decrypt(KeyOf(key), IvOf(iv), cipher);
        ASSERT_TRUE(plain.Ok()) << plain.Error();
        EXPECT_EQ(plain.Value(), FromText(v.plain));
    }
}

TEST(DesCbc, PadsEveryLengthWithAWholeBlockAtMost) {
    const Bytes key = FromHex("0123456789abcdef");
    const Bytes iv = FromHex("fedcba9876543210");
    for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 16u}) {
        const Bytes plain(n, 0x41);
        const Bytes cipher = DesCbc::Encrypt(KeyOf(key), IvOf(iv), plain);
        EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8) << n;
        EXPECT_EQ(DesCbc::Decrypt(KeyOf(key), IvOf(iv), cipher).Value(), plain) << n;
    }
}

TEST(DesCbc, RejectsBadLengthsAndBadPaddingWithAReason) {
    const Bytes key = FromHex("0123456789abcdef");
    const Bytes iv = FromHex("fedcba9876543210");
    const Bytes cipher = DesCbc::Encrypt(KeyOf(key), IvOf(iv), FromText("some text to pad"));
    struct Case {
        const char* name;
        Bytes input;
    };
    Bytes flipped_last = cipher;
    flipped_last.back() ^= 0x01;  // the padding bytes decrypt to garbage
    const Case cases[] = {
        {"empty", {}},
        {"not whole blocks", Bytes(cipher.begin(), cipher.end() - 3)},
        {"bad padding", flipped_last},
    };
    for (const Case& c : cases) {
        const auto plain = DesCbc::Decrypt(KeyOf(key), IvOf(iv), c.input);
        ASSERT_FALSE(plain.Ok()) << c.name;
        EXPECT_NE(plain.Error().find("DES-CBC"), std::string::npos) << c.name << ": " << plain.Error();
    }
}

TEST(SecureRandom, GivesTheCountAskedForAndDiffersBetweenCalls) {
    EXPECT_TRUE(SecureRandomBytes(0).empty());
    const Bytes a = SecureRandomBytes(16);
    const Bytes b = SecureRandomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_NE(a, b);  // 2^-128 chance of a false failure
}

}  // namespace
}  // namespace engine::crypto

namespace engine::crypto {
namespace {

// Run by ctest a second time with OPENSSL_MODULES pointing nowhere (DesCbcWithoutLegacyProvider):
// the provider is loaded once per process, so the failure needs a process of its own.
TEST(DesCbcWithoutLegacyProvider, NamesTheMissingProviderAndThrows) {
    if (!std::getenv("VINTREL_EXPECT_NO_LEGACY")) GTEST_SKIP() << "runs only without the legacy provider";
    const Bytes key(8, 1);
    const Bytes iv(8, 2);
    try {
        DesCbc::Encrypt(DesCbc::Key(key.data(), 8), DesCbc::Iv(iv.data(), 8), Bytes{1, 2, 3});
        FAIL() << "no error";
    } catch (const CryptoError& e) {
        EXPECT_NE(std::string(e.what()).find("\"legacy\" provider"), std::string::npos) << e.what();
    }
    // A decryption fails the same way, and the save store turns that into a refused text.
    EXPECT_THROW(DesCbc::Decrypt(DesCbc::Key(key.data(), 8), DesCbc::Iv(iv.data(), 8), Bytes(8, 0)), CryptoError);
}

}  // namespace
}  // namespace engine::crypto

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "game/data/EncryptionHelper.h"
#include "tests/support/PlayerDataFixture.h"

namespace {

using sudoku::EncryptionHelper;

class EncryptionHelperTest : public test::PlayerDataFixture {};

// Made with `openssl enc -aes-256-cbc -K <storeKey> -iv <storeIV> -base64 -A` from
// the shipped deployment settings. If these change, every player's data is lost.
TEST_F(EncryptionHelperTest, MatchesTheReferenceCipherOfTheShippedKey) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", "cIK6U+cLjAgmNVfQxOH1Xw=="},
      {"TipCount", "cL4p4R4/h8LmeJuI0nwZJA=="},
      {"0123456789abcdef", "IWEGDs+Qa3Wk3lZ/FRgeNgirm0cpRX0gJ7X2TYGLa+c="},
      {"声音", "q8Dr9ejkfzx+MdrLnGwT/A=="},
  };
  for (const auto& [plain, cipher] : vectors) {
    EXPECT_EQ(EncryptionHelper::Encrypt(plain), cipher) << plain;
    EXPECT_EQ(EncryptionHelper::Decrypt(cipher), plain) << plain;
  }
}

TEST_F(EncryptionHelperTest, CipherLengthIsWholePaddedBlocksInBase64) {
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
    size_t cipherBytes = 16 * (n / 16 + 1);
    std::string cipher = EncryptionHelper::Encrypt(std::string(n, 'a'));
    EXPECT_EQ(cipher.size(), (cipherBytes + 2) / 3 * 4) << n;
    EXPECT_EQ(cipher.find('\n'), std::string::npos);
  }
}

TEST_F(EncryptionHelperTest, AnyTextComesBackUnchanged) {
  const std::string texts[] = {
      "困难",
      "新手\n简单 中级",
      std::string("with\0nul", 8),
      std::string(5000, 'x') + "数独",
      "#1,2,3#",
      "\xF0\x9F\x8E\xB2 emoji",
  };
  for (const std::string& text : texts)
    EXPECT_EQ(EncryptionHelper::Decrypt(EncryptionHelper::Encrypt(text)), text);
}

TEST_F(EncryptionHelperTest, ALeadingByteOrderMarkIsDropped) {
  EXPECT_EQ(EncryptionHelper::Decrypt("xTA+dpkJfdExBsjKS6o1bA=="), "hello");
}

TEST_F(EncryptionHelperTest, TextThatIsNoCipherTextOfOursIsRefused) {
  const std::string bad[] = {
      "",
      "abc",
      "!!!!!!!!!!!!!!!!!!!!!!!!",
      "cIK6U+cLjAgmNVfQxOH1Xw",      // padding missing
      "cIK6U+cLjAgm\nNVfQxOH1Xw==",  // line break
      " cIK6U+cLjAgmNVfQxOH1Xw==",
      "cIK6U+cLjAgmNVfQxOH1Xw==cIK6U+cLjAgmNVfQxOH1Xw==",  // padding inside
      "========================",
      "YWJjZGVmZ2hpamtsbW5v",      // 15 bytes: not whole blocks
      "X7rrGRYnbCEbHvpOFsYCLw==",  // made under another key: bad padding
      "cIK6U-cLjAgmNVfQxOH1Xw==",  // URL-safe alphabet
  };
  for (const std::string& text : bad)
    EXPECT_EQ(EncryptionHelper::Decrypt(text), std::nullopt) << text;
}

// Random bytes round-trip; random Base64 and random damage to real cipher texts never
// decrypt to anything but a refusal or some text (padding can be valid by chance).
TEST_F(EncryptionHelperTest, RandomTextsRoundTripAndRandomDamageIsRefusedSafely) {
  std::mt19937 random(20240115);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  int refused = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string plain(random() % 70, '\0');
    for (char& c : plain) c = static_cast<char>(random());
    std::string cipher = EncryptionHelper::Encrypt(plain);
    ASSERT_EQ(EncryptionHelper::Decrypt(cipher), plain);

    std::string damaged = cipher;
    damaged[random() % damaged.size()] = alphabet[random() % alphabet.size()];
    if (damaged != cipher && !EncryptionHelper::Decrypt(damaged)) ++refused;

    std::string noise(4 * (random() % 12), 'A');
    for (char& c : noise) c = alphabet[random() % alphabet.size()];
    EncryptionHelper::Decrypt(noise);
  }
  EXPECT_GT(refused, 1000) << "most damage must be caught by the padding check";
}

// OpenSSL's own AES-256-CBC with its PKCS#7 padding, as the reference.
std::optional<std::string> Reference(bool encrypt, const std::array<std::uint8_t, 32>& key,
                                     const std::array<std::uint8_t, 16>& iv,
                                     const std::string& in) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          EVP_CIPHER_CTX_free);
  std::string out(in.size() + 32, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int n = 0, last = 0;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                        encrypt) != 1 ||
      EVP_CipherUpdate(context.get(), o, &n, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), o + n, &last) != 1)
    return std::nullopt;
  out.resize(static_cast<size_t>(n + last));
  return out;
}

std::string Base64(const std::string& bytes) {
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(n));
  return text;
}

// Under random keys and IVs: the same cipher text as OpenSSL's for texts of every length
// around the block size, and the same verdict on its cipher texts with a bit flipped (a flip
// in the next-to-last block changes the padding: sometimes still valid, mostly not).
TEST_F(EncryptionHelperTest, AgreesWithOpenSslsCipherUnderRandomKeys) {
  std::mt19937 random(7);
  int accepted = 0, refused = 0;
  for (int round = 0; round < 60; ++round) {
    std::array<std::uint8_t, 32> key;
    std::array<std::uint8_t, 16> iv;
    for (auto& b : key) b = static_cast<std::uint8_t>(random());
    for (auto& b : iv) b = static_cast<std::uint8_t>(random());
    EncryptionHelper::Configure(key, iv);
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 70u}) {
      std::string plain(n, '\0');
      for (char& c : plain) c = static_cast<char>(random());
      const std::string cipher = *Reference(true, key, iv, plain);
      ASSERT_EQ(EncryptionHelper::Encrypt(plain), Base64(cipher)) << n;
      std::string damaged = cipher;
      const size_t at = damaged.size() >= 32 && random() % 2 ? damaged.size() - 32 + random() % 16
                                                             : random() % damaged.size();
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << random() % 8));
      std::optional<std::string> expected = Reference(false, key, iv, damaged);
      if (expected && expected->starts_with("\xEF\xBB\xBF")) expected->erase(0, 3);
      EXPECT_EQ(EncryptionHelper::Decrypt(Base64(damaged)), expected) << n << " " << at;
      ++(expected ? accepted : refused);
    }
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

TEST(EncryptionHelperUnconfigured, NeitherEncryptsNorDecrypts) {
  EncryptionHelper::Reset();
  EXPECT_EQ(EncryptionHelper::Encrypt("TipCount"), "");
  EXPECT_EQ(EncryptionHelper::Decrypt("cL4p4R4/h8LmeJuI0nwZJA=="), std::nullopt);
}

}  // namespace

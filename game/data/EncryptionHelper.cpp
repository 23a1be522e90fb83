#include "game/data/EncryptionHelper.h"

// The block cipher alone: OpenSSL 3's EVP interface sets up its default provider on first use,
// making every cipher it has, which cost the game's start-up more than all its own reads.
// CBC and PKCS#7 padding are a few lines over it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>

#include <algorithm>

#include "game/services/DeploymentConfig.h"

namespace sudoku {
namespace {

constexpr size_t kBlock = AES_BLOCK_SIZE;

// Key schedules of the configured key.
AES_KEY g_encryptKey, g_decryptKey;

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

// EVP_DecodeBlock skips white space and keeps the bytes of "=" padding, so the
// text is checked here first: whole quanta, the RFC 4648 alphabet, "=" only at the end.
std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (!IsBase64Letter(text[i])) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                               reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  bytes.resize(static_cast<size_t>(length) - padding);
  return bytes;
}

std::string EncodeBase64(const unsigned char* bytes, size_t size) {
  std::string text((size + 2) / 3 * 4 + 1, '\0');
  int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

void EncryptionHelper::Configure(const std::array<std::uint8_t, 32>& key,
                                 const std::array<std::uint8_t, 16>& iv) {
  Key = key;
  IV = iv;
  AES_set_encrypt_key(Key.data(), 256, &g_encryptKey);
  AES_set_decrypt_key(Key.data(), 256, &g_decryptKey);
  s_Configured = true;
}

void EncryptionHelper::Configure(const DeploymentConfig& config) {
  Configure(config.storeKey, config.storeIV);
}

void EncryptionHelper::Reset() {
  Key.fill(0);
  IV.fill(0);
  g_encryptKey = {};
  g_decryptKey = {};
  s_Configured = false;
}

std::string EncryptionHelper::Encrypt(std::string_view plainText) {
  if (!s_Configured) return {};
  // PKCS#7: 1 to 16 bytes, each holding their count.
  const size_t padding = kBlock - plainText.size() % kBlock;
  std::string bytes(plainText);
  bytes.append(padding, static_cast<char>(padding));
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  std::array<std::uint8_t, 16> iv = IV;  // moved on by the call
  AES_cbc_encrypt(data, data, bytes.size(), &g_encryptKey, iv.data(), AES_ENCRYPT);
  return EncodeBase64(data, bytes.size());
}

std::optional<std::string> EncryptionHelper::Decrypt(std::string_view cipherText) {
  std::optional<std::string> plain = DecodeBase64(cipherText);
  if (!plain || plain->empty() || plain->size() % kBlock != 0 || !s_Configured) return std::nullopt;
  auto* data = reinterpret_cast<unsigned char*>(plain->data());
  std::array<std::uint8_t, 16> iv = IV;
  AES_cbc_encrypt(data, data, plain->size(), &g_decryptKey, iv.data(), AES_DECRYPT);
  // Text under another key or damaged shows in the padding: refused, as OpenSSL's check does.
  const auto padding = static_cast<unsigned char>(plain->back());
  if (padding == 0 || padding > kBlock ||
      !std::all_of(plain->end() - padding, plain->end(),
                   [padding](char c) { return static_cast<unsigned char>(c) == padding; }))
    return std::nullopt;
  plain->resize(plain->size() - padding);
  if (plain->starts_with("\xEF\xBB\xBF")) plain->erase(0, 3);
  return plain;
}

}  // namespace sudoku

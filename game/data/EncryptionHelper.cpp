#include "game/data/EncryptionHelper.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

#include "game/services/DeploymentConfig.h"

namespace sudoku {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The cipher, looked up once: a lookup by name each call costs more than encrypting a short
// value. The system's OpenSSL configuration is not read (it configures nothing an
// AES-256-CBC call uses, and reading it is a noticeable part of the game's start-up).
const EVP_CIPHER* Aes256Cbc() {
#if OPENSSL_VERSION_NUMBER >= 0x30000000L
  static const EVP_CIPHER* cipher = [] {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
    const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return fetched ? fetched : EVP_aes_256_cbc();
  }();
  return cipher;
#else
  return EVP_aes_256_cbc();
#endif
}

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
  s_Configured = true;
}

void EncryptionHelper::Configure(const DeploymentConfig& config) {
  Configure(config.storeKey, config.storeIV);
}

void EncryptionHelper::Reset() {
  Key.fill(0);
  IV.fill(0);
  s_Configured = false;
}

std::string EncryptionHelper::Encrypt(std::string_view plainText) {
  if (!s_Configured) return {};
  CipherContext context(EVP_CIPHER_CTX_new());
  std::string cipher(plainText.size() / 16 * 16 + 16, '\0');
  auto* out = reinterpret_cast<unsigned char*>(cipher.data());
  int written = 0, finalWritten = 0;
  if (!context ||
      EVP_EncryptInit_ex(context.get(), Aes256Cbc(), nullptr, Key.data(), IV.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), out, &written,
                        reinterpret_cast<const unsigned char*>(plainText.data()),
                        static_cast<int>(plainText.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
    return {};
  return EncodeBase64(out, static_cast<size_t>(written + finalWritten));
}

std::optional<std::string> EncryptionHelper::Decrypt(std::string_view cipherText) {
  std::optional<std::string> cipher = DecodeBase64(cipherText);
  if (!cipher || cipher->empty() || cipher->size() % 16 != 0 || !s_Configured) return std::nullopt;

  CipherContext context(EVP_CIPHER_CTX_new());
  std::string plain(cipher->size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  int written = 0, finalWritten = 0;
  if (!context ||
      EVP_DecryptInit_ex(context.get(), Aes256Cbc(), nullptr, Key.data(), IV.data()) != 1 ||
      EVP_DecryptUpdate(context.get(), out, &written,
                        reinterpret_cast<const unsigned char*>(cipher->data()),
                        static_cast<int>(cipher->size())) != 1 ||
      EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
    return std::nullopt;
  plain.resize(static_cast<size_t>(written + finalWritten));
  if (plain.starts_with("\xEF\xBB\xBF")) plain.erase(0, 3);
  return plain;
}

}  // namespace sudoku

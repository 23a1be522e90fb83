// Feeds arbitrary text to the store's cipher: as stored text (Base64 of a cipher
// text), as raw cipher bytes, and as plain text. Nothing may crash; what decrypts
// must encrypt back to text that decrypts the same, and any plain text must come
// back from its cipher text unchanged (but for a leading byte-order mark).

#include <openssl/evp.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/EncryptionHelper.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string WithoutMark(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

std::string Base64(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                               reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void CheckDecrypted(const std::optional<std::string>& plain) {
  if (!plain) return;
  const std::string again = sudoku::EncryptionHelper::Encrypt(*plain);
  Check(!again.empty());
  const std::optional<std::string> back = sudoku::EncryptionHelper::Decrypt(again);
  Check(back && *back == WithoutMark(*plain));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::array<std::uint8_t, 32> key{};
  std::array<std::uint8_t, 16> iv{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(7 * i + 1);
  for (std::size_t i = 0; i < iv.size(); ++i) iv[i] = static_cast<std::uint8_t>(13 * i + 5);
  sudoku::EncryptionHelper::Configure(key, iv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using sudoku::EncryptionHelper;

  CheckDecrypted(EncryptionHelper::Decrypt(text));          // as the store holds it
  CheckDecrypted(EncryptionHelper::Decrypt(Base64(text)));  // past the Base64 check

  const std::string cipher = EncryptionHelper::Encrypt(text);
  Check(!cipher.empty() && cipher.size() % 4 == 0);
  const std::optional<std::string> plain = EncryptionHelper::Decrypt(cipher);
  Check(plain && *plain == WithoutMark(std::string(text)));
  return 0;
}

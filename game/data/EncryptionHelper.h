#pragma once
// The string cipher of the preference store: AES-256-CBC with PKCS#7 padding
// over the UTF-8 bytes, written as standard Base64 without line breaks. The IV is
// fixed, so the same text always gives the same cipher text: an encrypted key is
// the name its value is found under. The empty text gives 24 Base64 characters.
//
// Holds the key and IV of the deployment settings (set once at start-up).
// Thread: main thread (Configure and Reset must not race the other calls).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sudoku {

struct DeploymentConfig;

class EncryptionHelper {
 public:
  static void Configure(const std::array<std::uint8_t, 32>& key,
                        const std::array<std::uint8_t, 16>& iv);
  static void Configure(const DeploymentConfig& config);
  static void Reset();  // forgets the key (test fixtures)
  static bool IsConfigured() { return s_Configured; }

  // The cipher text of `plainText`; the empty text when no key is configured.
  static std::string Encrypt(std::string_view plainText);
  // The plain text, or nothing when `cipherText` is not Base64 of a cipher text made
  // with this key and IV (or no key is configured). A leading byte-order mark is dropped.
  static std::optional<std::string> Decrypt(std::string_view cipherText);

 private:
  static inline std::array<std::uint8_t, 32> Key{};
  static inline std::array<std::uint8_t, 16> IV{};
  static inline bool s_Configured = false;
};

}  // namespace sudoku

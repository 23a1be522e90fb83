#pragma once
// Loads packaged resources by path under the assets folder. A resource path has
// no extension and uses '/' ("Puzzle/hard01"); each kind of resource adds its
// own (text: ".txt"). Keeps no cache: every load reads the file again.
// Created on first use; main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace sudoku {

class ResManager {
 public:
  static ResManager* GetInstance();
  static void ResetInstance();  // the next GetInstance starts over (test fixtures)

  // The assets folder; by default the build's assets folder (SUDOKU_ASSETS_DIR).
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& GetRoot() const { return m_Root; }

  // The text resource name + ".txt", byte for byte; nothing when there is none.
  // A path that would leave the assets folder is refused (logged) and gives nothing.
  std::optional<std::string> LoadRes(std::string_view name) const;
  // The audio clip resource name + ".wav" ("Sound/error"), decoded anew on every call;
  // null when there is none or it cannot be decoded.
  std::unique_ptr<engine::AudioClip> LoadAudio(std::string_view name) const;

  // The file of resource name with the given extension (".txt", ".wav"), when it
  // exists as a regular file inside the assets folder. Each kind's loader builds on it.
  std::optional<std::filesystem::path> FindRes(std::string_view name,
                                               std::string_view extension) const;

  // A resource path is relative, '/'-separated, without empty, "." or ".." parts.
  static bool IsSafeName(std::string_view name);

 private:
  ResManager();

  std::filesystem::path m_Root;

  static inline std::unique_ptr<ResManager> m_Instance;
};

}  // namespace sudoku

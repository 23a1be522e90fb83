/*
 * Maps resource names to files below one root folder and loads them as text or sound. Both loaders
 * go through FindRes, which checks the name, adds the extension and requires a regular file. A
 * refused name is logged, while a missing file just gives an empty result for the caller to
 * handle.
 */
#include "game/services/ResManager.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "engine/AudioPlayer.h"

#ifndef SUDOKU_ASSETS_DIR
#define SUDOKU_ASSETS_DIR "assets"
#endif

namespace sudoku {

ResManager* ResManager::GetInstance() {
  if (!m_Instance) m_Instance.reset(new ResManager());
  return m_Instance.get();
}

void ResManager::ResetInstance() {
  // Pointers from GetInstance dangle after this, and a root given to SetRoot is lost: the next
  // instance starts from SUDOKU_ASSETS_DIR again.
  m_Instance.reset();
}

ResManager::ResManager() : m_Root(SUDOKU_ASSETS_DIR) {}

void ResManager::SetRoot(std::filesystem::path root) {
  m_Root = std::move(root);
}

bool ResManager::IsSafeName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos ||
      name.find(':') != std::string_view::npos) {
    return false;  // another platform's separators, a drive or a stream name
  }
  std::size_t start = 0;
  while (true) {
    // Without a further slash, find returns npos and min turns it into the name's end. "a/b"
    // yields "a" and "b"; "a/" yields "a" and an empty part, which is refused.
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;  // also a leading '/'
    if (end == name.size()) return true;
    start = end + 1;
  }
}

std::optional<std::filesystem::path> ResManager::FindRes(std::string_view name,
                                                         std::string_view extension) const {
  if (!IsSafeName(name)) {
    base::LogError("ResManager: refused resource path \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  std::filesystem::path path =
      m_Root / std::filesystem::path(std::string(name) + std::string(extension));
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

std::optional<std::string> ResManager::LoadRes(std::string_view name) const {
  const std::optional<std::filesystem::path> path = FindRes(name, ".txt");
  if (!path) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  if (!file) return std::nullopt;
  // The bytes are kept as they are, and an empty file gives an empty text, not nullopt.
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return text;
}

std::unique_ptr<engine::AudioClip> ResManager::LoadAudio(std::string_view name) const {
  const std::optional<std::filesystem::path> path = FindRes(name, ".wav");
  if (!path) return nullptr;
  // The clip is named after the resource's last part: the sound's name.
  return engine::AudioClip::Load(*path, path->stem().string());
}

}  // namespace sudoku

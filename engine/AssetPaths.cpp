/*
 * Builds asset paths by prefixing a root that is worked out afresh on each call, so a new root
 * affects only paths made after it is set.
 */
#include "engine/AssetPaths.h"

#include <SDL.h>

#include <filesystem>

namespace engine {

namespace {
std::string& ExplicitRoot() {
  static std::string root;  // set by SetAssetRoot; "" means search
  return root;
}

std::string SearchRoot() {
  namespace fs = std::filesystem;
  if (char* base = SDL_GetBasePath()) {
    fs::path dir(base);
    SDL_free(base);
    // SDL's base path ends in a separator, which the first parent_path removes: "/a/b/" gives
    // "/a/b/assets", then "/a/assets".
    for (fs::path candidate : {dir / "assets", dir.parent_path().parent_path() / "assets"}) {
      std::error_code ec;
      if (fs::is_directory(candidate / "Fonts", ec)) return candidate.string();
    }
  }
#ifdef SUDOKU_ENGINE_ASSETS_DIR
  return SUDOKU_ENGINE_ASSETS_DIR;
#else
  return "assets";
#endif
}
}  // namespace

void SetAssetRoot(std::string root) {
  ExplicitRoot() = std::move(root);
}

std::string AssetRoot() {
  if (!ExplicitRoot().empty()) return ExplicitRoot();
  return SearchRoot();
}

std::string AssetPath(const std::string& relative) {
  return AssetRoot() + "/" + relative;
}

}  // namespace engine

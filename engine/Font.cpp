#include "engine/Font.h"

#include "base/Log.h"

namespace engine {

FontLibrary::FontLibrary() {
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0)
      base::LogError(std::string("fonts: ") + TTF_GetError());
    else
      initialised_ = true;
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (initialised_) TTF_Quit();
}

void FontLibrary::SetDefaultFiles(std::string regular, std::string bold) {
  regular_ = std::move(regular);
  bold_ = std::move(bold);
}

TTF_Font* FontLibrary::Get(const std::string& file, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_pair(file, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (failed_.count(file)) return nullptr;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (font == nullptr) {
    base::LogError("fonts: cannot open '" + file + "': " + TTF_GetError());
    failed_[file] = true;
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

TTF_Font* FontLibrary::GetDefault(bool bold, int pixelSize) {
  const std::string& file = bold && !bold_.empty() ? bold_ : regular_;
  return file.empty() ? nullptr : Get(file, pixelSize);
}

}  // namespace engine

#include "engine/Font.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#endif

#include "base/Log.h"

namespace engine {

FontLibrary::Mapping::~Mapping() {
#ifndef __EMSCRIPTEN__
  if (data) munmap(data, size);
#endif
}

// The font's file mapped into memory: FreeType reads its tables and glyphs straight from
// it instead of seeking and reading a file stream for each (a CJK font is large, and every
// label of a first frame reads from it). Shared by all sizes of the file.
const FontLibrary::Mapping* FontLibrary::Map(const std::string& file) {
  auto [it, added] = m_Mappings.try_emplace(file);
  Mapping& m = it->second;
#ifndef __EMSCRIPTEN__
  if (added) {
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
      void* data =
          mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data != MAP_FAILED) {
        m.data = data;
        m.size = static_cast<std::size_t>(st.st_size);
      }
    }
    if (fd >= 0) close(fd);
  }
#endif
  return m.data ? &m : nullptr;
}

FontLibrary::FontLibrary() {
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0)
      base::LogError(std::string("fonts: ") + TTF_GetError());
    else
      m_Initialised = true;
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : m_Fonts)
    if (font) TTF_CloseFont(font);
  m_Fonts.clear();
  m_Mappings.clear();  // after the fonts reading them
  if (m_Initialised) TTF_Quit();
}

void FontLibrary::SetDefaultFiles(std::string regular, std::string bold) {
  m_Regular = std::move(regular);
  m_Bold = std::move(bold);
}

TTF_Font* FontLibrary::Get(const std::string& file, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_pair(file, pixelSize);
  if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
  if (m_Failed.count(file)) return nullptr;
  TTF_Font* font = nullptr;
  if (const Mapping* m = Map(file))
    font = TTF_OpenFontRW(SDL_RWFromConstMem(m->data, static_cast<int>(m->size)), 1, pixelSize);
  else
    font = TTF_OpenFont(file.c_str(), pixelSize);
  if (font == nullptr) {
    base::LogError("fonts: cannot open '" + file + "': " + TTF_GetError());
    m_Failed[file] = true;
    return nullptr;
  }
  m_Fonts[key] = font;
  return font;
}

TTF_Font* FontLibrary::GetDefault(bool bold, int pixelSize) {
  const std::string& file = bold && !m_Bold.empty() ? m_Bold : m_Regular;
  return file.empty() ? nullptr : Get(file, pixelSize);
}

}  // namespace engine

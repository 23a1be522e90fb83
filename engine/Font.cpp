#include "engine/Font.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdint>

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

const FontLibrary::GlyphBand& FontLibrary::Band(TTF_Font* font, bool wide) {
  auto key = std::make_pair(font, wide);
  if (auto it = m_Bands.find(key); it != m_Bands.end()) return it->second;
  GlyphBand& band = m_Bands[key];
  // Measured on the rendering itself, as labels are drawn: a flat-topped capital, and a
  // character that fills the ideographs' square.
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(font, wide ? "\xE5\x9B\xBD" : "H", {255, 255, 255, 255}, 0);
  if (s == nullptr) return band;
  band.lineHeight = s->h;
  band.top = 0;
  band.bottom = s->h;
  if (SDL_LockSurface(s) == 0) {
    int first = -1, last = -1;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] & s->format->Amask) != 0) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    }
    SDL_UnlockSurface(s);
    if (first >= 0) {
      band.top = first;
      band.bottom = last + 1;
    }
  }
  SDL_FreeSurface(s);
  return band;
}

}  // namespace engine

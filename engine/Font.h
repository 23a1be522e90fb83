#pragma once
// Opens fonts once per file and pixel size. Frame thread; owned by the Renderer.

#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace engine {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The files used for regular and bold text when a label names no file of its own.
  void SetDefaultFiles(std::string regular, std::string bold);
  const std::string& RegularFile() const { return m_Regular; }
  const std::string& BoldFile() const { return m_Bold; }

  // The font at that pixel size, or null (logged once per file) when the file cannot be read.
  TTF_Font* Get(const std::string& file, int pixelSize);
  TTF_Font* GetDefault(bool bold, int pixelSize);

  // Where a line of the font puts its capitals and digits (or, `wide`, its ideographs), in
  // rows of a one-line rendering: captions are centred on this band rather than on the line
  // box, which keeps more room above the glyphs than below. The same band for every text of
  // the font and size, so that captions in a row stay level whatever their letters.
  struct GlyphBand {
    int top = 0, bottom = 0;  // rows [top, bottom)
    int lineHeight = 0;       // of a one-line rendering
  };
  const GlyphBand& Band(TTF_Font* font, bool wide);

 private:
  struct Mapping {
    void* data = nullptr;
    std::size_t size = 0;
    Mapping() = default;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping();
  };
  const Mapping* Map(const std::string& file);  // null when the file cannot be mapped

  std::string m_Regular, m_Bold;
  std::map<std::string, Mapping> m_Mappings;  // declared before the fonts that read them
  std::map<std::pair<std::string, int>, TTF_Font*> m_Fonts;
  std::map<std::string, bool> m_Failed;
  std::map<std::pair<TTF_Font*, bool>, GlyphBand> m_Bands;
  bool m_Initialised = false;
};

}  // namespace engine

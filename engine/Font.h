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
  bool m_Initialised = false;
};

}  // namespace engine

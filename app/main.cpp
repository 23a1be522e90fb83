// Start-up of the game: options, the engine app, the scene, the frame loop.
#include <iostream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Options.h"
#include "game/ui/WidgetGallery.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "usage: sudoku [options]\n"
      << engine::EngineOptionsUsage()
      << "  --gallery                  show the widget gallery\n"
         "  --help                     this text\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::AppOptions options;
  std::string error;
  if (!engine::ParseEngineOptions(args, options, error)) {
    std::cerr << "sudoku: " << error << "\n";
    PrintUsage(std::cerr);
    return 2;
  }
  bool gallery = false;
  for (const std::string& a : args) {
    if (a == "--gallery") {
      gallery = true;
    } else if (a == "--help" || a == "-h") {
      PrintUsage(std::cout);
      return 0;
    } else {
      std::cerr << "sudoku: unknown option '" << a << "'\n";
      PrintUsage(std::cerr);
      return 2;
    }
  }

  engine::App app(options);
  if (!app.Init(error)) {
    std::cerr << "sudoku: " << error << "\n";
    return 1;
  }
  // Until the game's scene is wired in, the gallery is what there is to show.
  (void)gallery;
  sudoku::BuildWidgetGallery(app.GetScene());
  return app.Run();
}

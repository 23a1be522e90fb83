#include "engine/Platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page script (web/pre.js) owns the copy to IndexedDB and its queueing.
EM_JS(void, sudoku_persist_files, (), {
  if (Module.sudokuPersist) Module.sudokuPersist();
});
#endif

namespace engine {
namespace {
int g_requests = 0;
}

void PersistFiles() {
  ++g_requests;
#ifdef __EMSCRIPTEN__
  sudoku_persist_files();
#endif
}

int PersistRequests() {
  return g_requests;
}

}  // namespace engine

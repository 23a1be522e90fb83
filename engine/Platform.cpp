#include "engine/Platform.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page script (web/pre.js) owns the copy to IndexedDB and its queueing.
EM_JS(void, sudoku_persist_files, (), {
  if (Module.sudokuPersist) Module.sudokuPersist();
});

// Looked up at each call: a page may gain or lose the function (tests replace it).
// clang-format off
EM_JS(int, sudoku_can_vibrate, (), {
  return typeof navigator === 'object' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

// False when the browser refuses (no touch on the page yet, a frame not allowed to), or throws.
EM_JS(int, sudoku_vibrate, (int milliseconds), {
  try {
    return typeof navigator === 'object' && typeof navigator.vibrate === 'function' &&
        navigator.vibrate(milliseconds) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// web/pre.js measures them.
EM_JS(int, sudoku_safe_area, (float* top, float* bottom), {
  if (!Module.sudokuSafeArea) return 0;
  var insets = Module.sudokuSafeArea();
  HEAPF32[top >> 2] = insets[0];
  HEAPF32[bottom >> 2] = insets[1];
  return 1;
});

EM_JS(void, sudoku_page_colour, (int r, int g, int b), {
  var colour = 'rgb(' + r + ',' + g + ',' + b + ')';
  document.documentElement.style.background = colour;
  document.body.style.background = colour;
});
// clang-format on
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

bool HostCanVibrate() {
#ifdef __EMSCRIPTEN__
  return sudoku_can_vibrate() != 0;
#else
  return false;
#endif
}

bool HostVibrate([[maybe_unused]] int milliseconds) {
#ifdef __EMSCRIPTEN__
  return milliseconds > 0 && sudoku_vibrate(milliseconds) != 0;
#else
  return false;
#endif
}

bool HostSafeArea([[maybe_unused]] float& top, [[maybe_unused]] float& bottom) {
#ifdef __EMSCRIPTEN__
  return sudoku_safe_area(&top, &bottom) != 0;
#else
  return false;
#endif
}

void HostPageColour([[maybe_unused]] const Color& colour) {
#ifdef __EMSCRIPTEN__
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  sudoku_page_colour(byte(colour.r), byte(colour.g), byte(colour.b));
#endif
}

}  // namespace engine

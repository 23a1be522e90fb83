/*
 * Answers the engine's questions about its host and passes requests on to it. In the browser
 * build, the EM_JS functions at the top run JavaScript in the page, mostly through optional Module
 * hooks, and the engine functions below wrap them; elsewhere those wrappers return a fixed answer
 * or do nothing. File-level variables hold the request count, the look watcher and the simulated
 * or overriding answers, which are consulted before the host. They have no lock. Look changes
 * travel the other way, from the page's listener through sudoku_host_look_changed to the watcher.
 */
#include "engine/Platform.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/App.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page script (web/pre.js) owns the copy to IndexedDB and its queueing.
EM_JS(void, sudoku_persist_files, (), {
  if (Module.sudokuPersist) Module.sudokuPersist();
});

// Looked up at each call: a page may gain or lose the function (tests replace it).
// clang-format off
// 0 ready, 1 pending, 2 failed (web/pre.js); a page without the later files has none to wait for.
EM_JS(int, sudoku_late_files_state, (), {
  return Module.sudokuLateFilesState ? Module.sudokuLateFilesState() : 0;
});

EM_JS(void, sudoku_fetch_late_files, (), {
  if (Module.sudokuFetchLateFiles) Module.sudokuFetchLateFiles();
});

EM_JS(int, sudoku_can_vibrate, (), {
  return typeof navigator === 'object' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

// False when the browser refuses (no touch on the page yet, a frame not allowed to), or throws.
EM_JS(int, sudoku_vibrate, (int milliseconds), {
  try {
    // The typeof tests come first because naming an undeclared navigator would throw; && then
    // skips the call where vibration is absent.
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

EM_JS(void, sudoku_keep_storage, (), {
  if (Module.sudokuKeepStorage) Module.sudokuKeepStorage();
});

EM_JS(int, sudoku_store_in_other_tab, (), {
  return Module.sudokuOtherTab ? 1 : 0;
});

EM_JS(void, sudoku_take_store, (), {
  if (Module.sudokuTakeStore) Module.sudokuTakeStore();
});

// 1 dark, 0 light, -1 when the page cannot tell.
EM_JS(int, sudoku_prefers_dark, (), {
  try {
    // Asks for dark and light separately, since a browser may match neither; that gives -1, which
    // HostPrefersDark turns into nullopt.
    if (typeof matchMedia !== 'function') return -1;
    if (matchMedia('(prefers-color-scheme: dark)').matches) return 1;
    return matchMedia('(prefers-color-scheme: light)').matches ? 0 : -1;
  } catch (e) {
    return -1;
  }
});

EM_JS(void, sudoku_watch_prefers_dark, (), {
  try {
    // The flag on Module keeps repeated calls from adding a second listener, which would notify
    // the watcher twice for one change.
    if (typeof matchMedia !== 'function' || Module.sudokuLookWatched) return;
    Module.sudokuLookWatched = true;
    var query = matchMedia('(prefers-color-scheme: dark)');
    var changed = function () {
      // The exported function may be reachable as a plain global or only as a property of Module,
      // so both are tried when the event fires.
      var f = typeof _sudoku_host_look_changed === 'function' ? _sudoku_host_look_changed
                                                              : Module['_sudoku_host_look_changed'];
      if (f) f();
    };
    // Older browsers offer only addListener on a media query.
    if (query.addEventListener) query.addEventListener('change', changed);
    else if (query.addListener) query.addListener(changed);
  } catch (e) {
  }
});

// 1 when the page asks for reduced motion; the answer follows the preference's changes.
EM_JS(int, sudoku_prefers_reduced_motion, (), {
  try {
    if (typeof matchMedia !== 'function') return 0;
    // The query object is made once and kept; its matches property is live, so reading it again is
    // enough.
    if (!Module.sudokuMotionQuery) {
      Module.sudokuMotionQuery = matchMedia('(prefers-reduced-motion: reduce)');
    }
    return Module.sudokuMotionQuery.matches ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, sudoku_page_colour, (int r, int g, int b), {
  var colour = 'rgb(' + r + ',' + g + ',' + b + ')';
  document.documentElement.style.background = colour;
  document.body.style.background = colour;
  if (Module.sudokuPageColour) Module.sudokuPageColour(r, g, b);
});
EM_JS(void, sudoku_page_language, (const char* inUse, const char* chosen), {
  if (Module.sudokuPageLanguage) Module.sudokuPageLanguage(UTF8ToString(inUse), UTF8ToString(chosen));
});
// navigator.languages joined by commas, cut to what fits in the buffer.
EM_JS(void, sudoku_languages, (char* out, int size), {
  var list = typeof navigator !== 'object' ? [] :
      (navigator.languages && navigator.languages.length) ? navigator.languages :
      [navigator.language || ''];
  stringToUTF8(Array.prototype.join.call(list, ','), out, size);
});
// clang-format on
#endif

namespace engine {
namespace {
int g_requests = 0;
bool g_storeTaken = false;
std::function<void()> g_lookWatcher;
// Separate from the value below, because nullopt is itself an answer that can be simulated.
bool g_lookSimulated = false;
std::optional<bool> g_simulatedDark;

void LookChanged() {
  if (g_lookWatcher) g_lookWatcher();
}
}  // namespace

HostStore HostStoreState() {
  // The takeover flag is checked first, so it wins over the page's OtherTab state until
  // SetHostStoreTaken(false) clears it.
  if (g_storeTaken) return HostStore::TakenByOtherTab;
#ifdef __EMSCRIPTEN__
  if (sudoku_store_in_other_tab()) return HostStore::OtherTab;
#endif
  return HostStore::Ours;
}

void SetHostStoreTaken(bool taken) {
  g_storeTaken = taken;
}

void HostTakeStore() {
#ifdef __EMSCRIPTEN__
  sudoku_take_store();
#endif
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
  // navigator.vibrate(0) would cancel a running vibration, so zero and negative lengths never
  // reach the page.
  return milliseconds > 0 && sudoku_vibrate(milliseconds) != 0;
#else
  return false;
#endif
}

// On false, top and bottom keep the caller's values.
bool HostSafeArea([[maybe_unused]] float& top, [[maybe_unused]] float& bottom) {
#ifdef __EMSCRIPTEN__
  return sudoku_safe_area(&top, &bottom) != 0;
#else
  return false;
#endif
}

namespace {

// Returns an empty path for a variable that is unset, empty or relative, so callers need a single
// empty() test.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

// Tries the candidates in order, and note stays empty unless the last one is used. With
// XDG_DATA_HOME unset and HOME=/home/user, the result is /home/user/.local/share/organisation/app.
// In the browser build, a null from SDL falls through to the same steps.
std::filesystem::path UserDataFolder(const char* organisation, const char* app, std::string& note) {
  note.clear();
#ifdef __EMSCRIPTEN__
  if (char* path = SDL_GetPrefPath(organisation, app)) {
    std::filesystem::path folder(path);
    // SDL allocated the string, so SDL must free it, after folder has taken its copy.
    SDL_free(path);
    return folder;
  }
#endif
  std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (base.empty()) {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) base = home / ".local" / "share";
  }
  if (!base.empty()) return base / organisation / app;
  std::error_code ec;
  // The error_code overload reports failure instead of throwing; the relative "data" then serves.
  std::filesystem::path here = std::filesystem::absolute("data", ec);
  if (ec) here = "data";
  note = "no usable home folder (HOME is unset or not an absolute path); player data is kept in " +
         here.string();
  return here;
}

void KeepNewFilesPrivate() {
  // Clears the group and other bits from requested modes: 0666 becomes 0600. The mask belongs to
  // the whole process.
  umask(S_IRWXG | S_IRWXO);
}

void ReadLocalTimeZoneAgain() {
  // localtime_r isn't required to reread the zone itself, so it is done explicitly here.
  tzset();
}

HostLateFiles HostLateFilesState() {
#ifdef __EMSCRIPTEN__
  switch (sudoku_late_files_state()) {
    case 1:
      return HostLateFiles::Pending;
    case 2:
      return HostLateFiles::Failed;
    default:
      return HostLateFiles::Ready;
  }
#else
  return HostLateFiles::Ready;
#endif
}

void HostFetchLateFiles() {
#ifdef __EMSCRIPTEN__
  sudoku_fetch_late_files();
#endif
}

void HostKeepStorage() {
#ifdef __EMSCRIPTEN__
  static bool asked = false;
  if (asked) return;
  // Set before asking, so a refusal isn't followed by another request in this run.
  asked = true;
  sudoku_keep_storage();
#endif
}

void HostPageColour([[maybe_unused]] const Color& colour) {
#ifdef __EMSCRIPTEN__
  // Clamps before scaling, so a channel outside 0..1 still gives a valid CSS value; 0.5 gives
  // 127.5, rounded to 128.
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  sudoku_page_colour(byte(colour.r), byte(colour.g), byte(colour.b));
#endif
}

void HostPageLanguage([[maybe_unused]] const std::string& inUse,
                      [[maybe_unused]] const std::string& chosen) {
#ifdef __EMSCRIPTEN__
  sudoku_page_language(inUse.c_str(), chosen.c_str());
#endif
}

std::vector<std::string> HostLanguages() {
  std::vector<std::string> languages;
#ifdef __EMSCRIPTEN__
  char buffer[512] = {};
  sudoku_languages(buffer, sizeof buffer);
  std::string item;
  // Splits at commas: "en-US,zh-CN" pushes "en-US" at the comma and "zh-CN" after the loop, as no
  // comma follows it. Empty items are dropped, so an unknown language gives an empty list.
  for (const char* c = buffer; *c; ++c) {
    if (*c != ',') {
      item += *c;
      continue;
    }
    if (!item.empty()) languages.push_back(item);
    item.clear();
  }
  if (!item.empty()) languages.push_back(item);
#else
  // Stops at the first variable with a value and returns it unparsed, including any suffix such as
  // ".UTF-8".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) {
      languages.emplace_back(value);
      break;
    }
#endif
  return languages;
}

std::optional<bool> HostPrefersDark() {
  if (g_lookSimulated) return g_simulatedDark;
#ifdef __EMSCRIPTEN__
  const int dark = sudoku_prefers_dark();
  if (dark >= 0) return dark == 1;
#endif
  return std::nullopt;
}

void WatchHostPrefersDark(std::function<void()> onChange) {
  // Stored before the page listener is added. Passing null leaves that listener in place, but
  // LookChanged then finds no watcher and does nothing.
  g_lookWatcher = std::move(onChange);
#ifdef __EMSCRIPTEN__
  if (g_lookWatcher) sudoku_watch_prefers_dark();
#endif
}

void SimulateHostPrefersDark(std::optional<bool> dark) {
  g_lookSimulated = true;
  g_simulatedDark = dark;
  // Runs the watcher at once, after both variables are set, so a HostPrefersDark call inside it
  // sees the new answer. Resetting doesn't notify.
  LookChanged();
}

void ResetHostPrefersDark() {
  g_lookSimulated = false;
  g_simulatedDark.reset();
}

namespace {
std::optional<bool> g_reducedMotion;
}  // namespace

bool HostPrefersReducedMotion() {
  // Tests whether an override exists, not its value: an override of false still hides the host's
  // preference.
  if (g_reducedMotion) return *g_reducedMotion;
#ifdef __EMSCRIPTEN__
  return sudoku_prefers_reduced_motion() == 1;
#else
  return false;
#endif
}

void SetReducedMotionOverride(std::optional<bool> reduced) {
  g_reducedMotion = reduced;
}

namespace {
// A function-local static, built on first use.
std::string& OwnClipboard() {
  static std::string text;
  return text;
}
}  // namespace

std::string ClipboardText() {
  // SDL's clipboard needs the video subsystem. Both clipboard functions make this same test, so
  // text set without video is read back from the same place.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return OwnClipboard();
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL_GetClipboardText hands over an allocated string that the caller must free; SDL_free
  // accepts null.
  SDL_free(text);
  return result;
}

void SetClipboardText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    OwnClipboard() = text;
  else
    SDL_SetClipboardText(text.c_str());
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's prefers-color-scheme changed (sudoku_watch_prefers_dark's listener).
// A sleeping frame loop wakes to draw the new look.
extern "C" EMSCRIPTEN_KEEPALIVE void sudoku_host_look_changed() {
  // The watcher runs before the wake, so the next frame is drawn with its changes made.
  // App::Current() may be null, in which case there is no loop to wake.
  engine::LookChanged();
  if (engine::App* app = engine::App::Current()) app->Wake();
}
#endif

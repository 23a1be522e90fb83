#pragma once
// What differs between the desktop and the browser build, for the layers above:
// whether work may run on threads of its own, making written files last, the page's
// vibration, the page's safe area and its colour, keeping the page's storage, the system's
// light or dark preference.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// False in the browser build: background work is done in slices between frames instead
// (see FrameTasks).
#ifdef __EMSCRIPTEN__
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// Makes every file written so far outlast the program. The desktop's files already do; the
// browser build copies its data folder to the page's IndexedDB (in the background, a later
// call while one copy runs starts another after it). Frame thread.
void PersistFiles();

// Copies started by PersistFiles so far (the desktop counts the calls); for tests.
int PersistRequests();

// The browser's vibration (navigator.vibrate), where the page has one; the desktop has none
// (its haptic devices go through SDL). HostVibrate returns whether the page took the request.
bool HostCanVibrate();
bool HostVibrate(int milliseconds);

// The insets at the top and bottom of the page that a phone's notch, status bar or home bar
// cover (CSS env(safe-area-inset-*)), in the page's CSS pixels; false on the desktop, whose
// window has none.
bool HostSafeArea(float& top, float& bottom);

// Asks the browser to keep the page's storage when it runs short of room
// (navigator.storage.persist), the first time in a run; the desktop's files are kept anyway.
void HostKeepStorage();

// Paints the page where the canvas leaves it showing (the strips beside a sideways notch) in
// the game's background colour, so they follow the look; the desktop has no page.
void HostPageColour(const Color& colour);

// Which page writes the browser's data folder: one tab at a time holds the page's lock on it
// (web/pre.js). A tab opened while another holds it starts as OtherTab; a tab whose lock
// another tab took (its player moved play there) becomes TakenByOtherTab. The desktop's is
// always Ours (its folder lock is the store's own).
enum class HostStore { Ours, OtherTab, TakenByOtherTab };
HostStore HostStoreState();
void SetHostStoreTaken(
    bool taken);  // the page calls it when another tab took the lock (tests clear it)
// Moves play to this tab: the page takes the lock from the other tab and starts again as the
// writer, with what the other one saved. Nothing on the desktop.
void HostTakeStore();

// Files the page fetches only after the first frame (web/pre.js: those the first screen does
// not need): Pending while they download, Failed when the download failed (HostFetchLateFiles
// tries again), Ready once they are in the assets folder. The desktop's are always Ready.
enum class HostLateFiles { Ready, Pending, Failed };
HostLateFiles HostLateFilesState();
void HostFetchLateFiles();

// The per-user data folder of the program, BASE/organisation/app. On the desktop BASE is
// $XDG_DATA_HOME, or $HOME/.local/share when that is unset, empty or relative (as the XDG
// base-directory rules say); without an absolute HOME either, it is the working folder's
// "data", made absolute, and `note` says so for the player. The browser's is SDL's folder,
// kept in the page's storage.
std::filesystem::path UserDataFolder(const char* organisation, const char* app, std::string& note);

// Folders and files this process makes from now on are its user's alone (0700 and 0600,
// whoever makes them: the store's engine, the analytics log, a data folder named by an
// option). Call once at the start, before any thread.
void KeepNewFilesPrivate();

// Reads the device's time zone again (a player may change it while the game runs): local
// times from now on are in the new zone. Frame thread.
void ReadLocalTimeZoneAgain();

// The language the program's texts use now (a catalogue's code, "en"), and the one the player
// chose, kept (empty when none): the page takes the first for its own texts (language, title,
// description) and keeps the second for its next load's first paint; the desktop has no page.
void HostPageLanguage(const std::string& inUse, const std::string& chosen);

// The languages the device's user reads, most preferred first: the browser's
// navigator.languages ("en-US", "zh-CN"); on the desktop the locale of messages, the first
// set of LC_ALL, LC_MESSAGES and LANG ("en_US.UTF-8"), or none.
std::vector<std::string> HostLanguages();

// Whether the system prefers a dark look: the browser's prefers-color-scheme; nullopt where it
// cannot be told (SDL 2 gives the desktop no way to ask).
std::optional<bool> HostPrefersDark();
// `onChange` is called on the frame thread, between frames, whenever that preference changes
// (the browser's change event; the desktop never calls it). One watcher; null stops watching.
void WatchHostPrefersDark(std::function<void()> onChange);
// Tests: HostPrefersDark answers `dark` from now on, and the watcher hears of it as of a change;
// ResetHostPrefersDark goes back to asking the host.
void SimulateHostPrefersDark(std::optional<bool> dark);
void ResetHostPrefersDark();
// Whether motion should be left out (animations shown at their end at once): the browser's
// prefers-reduced-motion, followed as it changes; false on the desktop, where SDL 2 cannot
// ask, unless a program option or a test says otherwise through the override.
bool HostPrefersReducedMotion();
// nullopt: ask the host again.
void SetReducedMotionOverride(std::optional<bool> reduced);
// The system's clipboard as text (in the browser, what the page's paste gave SDL), or ""
// when it holds none. Without a video subsystem (headless runs) a clipboard of the process's
// own stands in, which SetClipboardText fills. Frame thread.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

}  // namespace engine

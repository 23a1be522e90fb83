#pragma once
// The program's frame loop: SDL start-up, a window with its renderer (or, headless, a software
// renderer on an offscreen surface with dummy video and audio drivers), the scene, the frame
// clock, events, screenshots and automation. One App at a time; frame thread only. From Init
// until it is destroyed the App owns SIGINT and SIGTERM: either ends the run at the next frame,
// which a window's idle wait does not delay (a watcher thread, made with the first window and
// kept for the process's life, wakes it).
//
//   engine::AppOptions options;              // or ParseEngineOptions(args, options, error)
//   engine::App app(options);
//   if (!app.Init(error)) return 1;
//   BuildScene(app.GetScene());
//   return app.Run();                        // runs --script when given, then returns its code

#include <SDL.h>
#include <signal.h>

#include <ctime>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/FrameClock.h"
#include "engine/Input.h"
#include "engine/Options.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

// Every object shown on the scene's screen that draws something or takes taps, in drawing
// order, as {"name", "rect": [x, y, w, h] in whole screen pixels, "taps"} (the `dump` field
// "objects"). Uses the last layout.
nlohmann::json VisibleObjects(Scene& scene);

class App {
 public:
  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The App that exists now, or null.
  static App* Current();

  bool Init(std::string& error);

  Scene& GetScene() { return *m_Scene; }
  Renderer& GetRenderer() { return *m_Renderer; }
  FrameClock& Clock() { return m_Clock; }
  const AppOptions& Options() const { return m_Options; }
  bool Headless() const { return m_Options.headless; }

  // One frame: window events (none headless) plus `extra`, Tick, Render, present.
  void Frame(std::span<const InputEvent> extra = {});
  // Frames until Quit; with a script, runs it instead and returns its exit code (0, 3).
  // SIGINT and SIGTERM end either way, returning 128 + the signal's number. In a browser's
  // page without a script it returns at once and the page calls the frames from then on
  // (RunsInPage): the App and what it uses must then outlive main.
  int Run();
  bool RunsInPage() const { return m_RunsInPage; }
  int StopSignal() const;  // the signal that ended the run, 0 for none
  void Quit() { m_Quit = true; }
  // Resizes the window (headless: the offscreen picture) to width x height pixels, as a player
  // dragging its edge or turning the phone; the next frame lays out for it.
  bool Resize(int width, int height, std::string& error);
  bool QuitRequested() const;  // by Quit, the window's close or a stop signal
  // This App is the program's last: the process ends right after it, so its teardown may
  // leave to the process's exit what only waits (the sound device, the window and the
  // display connection).
  void SetEndsProcess(bool ends) { m_EndsProcess = ends; }
  // Ends the process now, for a window's run whose program has saved what it keeps: every
  // component's OnDisable and OnDestroy still run (they stop threads and keep what they
  // hold), then the process exits with `code`, leaving the freeing of the scene, its textures
  // and fonts, and the libraries' own ends to the exit. Headless runs go through the full
  // teardown (a leak checker then sees a clean end), so this returns there.
  void EndProcess(int code);

  // The current frame's picture (what the window shows), as a new surface the caller frees.
  SDL_Surface* CapturePixels();
  bool SaveScreenshot(const std::string& path, std::string& error);
  // The same picture as a PNG "data:" URL (the browser's automation answers `shot` so).
  bool ScreenshotDataUrl(std::string& url, std::string& error);

  // Called when the program may be ended without another frame: a phone sending it to the
  // background, a browser tab hidden or closed. Keep what must survive.
  void SetSuspendHandler(std::function<void()> handler) { m_SuspendHandler = std::move(handler); }
  void Suspend();
  // The window's title (the browser's: the page's); a headless run has none.
  void SetTitle(const std::string& title);

  // Runs automation commands between two frames in fixed steps, as a headless run does;
  // returns false with the failing line's message in `error`. What the commands printed
  // goes to `out`. (The browser build's scripting entry point.)
  bool RunCommands(const std::string& text, std::string& out, std::string& error);

  // Local time the program sees: --now moved on by game time, else the wall clock.
  std::time_t Now() const { return m_Scene ? m_Scene->Now() : std::time(nullptr); }
  // The program's version ("0.1.0").
  static const char* Version();

  // Fields a program adds to the automation `dump` line (the engine writes "texts").
  using DumpExtension = std::function<void(nlohmann::json&)>;
  void AddDumpExtension(DumpExtension extension) {
    m_DumpExtensions.push_back(std::move(extension));
  }
  nlohmann::json Dump();

  // Whether the last frame leaves nothing to do until an event or the scene's next request
  // (Scene::NextFrameIn) or a background task's (FrameTasks): the window's loop then sleeps,
  // and so does the browser's (no frame at the display's refreshes until then).
  bool Idle() const { return !m_LastFrameBusy; }
  // After an idle frame, how long the loop sleeps before the next frame unless an event
  // comes: the scene's next want (Scene::NextFrameIn), at most kIdleFrameSeconds. (Background
  // tasks' slices may come sooner; without threads they run without a frame.)
  double IdleSeconds() const;
  // A frame is wanted now although no SDL event came (a command from the page): a sleeping
  // browser loop takes its frames again. Nothing to do elsewhere.
  void Wake();

  // How many levels the player has opened over the first screen (screens, dialogs, pickers,
  // cards), asked after each frame of a window. The browser page keeps one history entry
  // for each, so that its back gesture closes the top one through GoBack, and leaves the page
  // only from the first screen.
  void SetBackDepth(std::function<int()> depth) { m_BackDepth = std::move(depth); }
  // The platform's back gesture: an Escape press and release in the next frame.
  void GoBack();

  // Idle loops sleep at most this long between frames when nothing changes and nothing asked
  // for a frame sooner.
  static constexpr double kIdleFrameSeconds = 1.0;

 private:
  int RunFrames();
  void InstallStopSignals();  // from Init until the App is destroyed
  bool PollEvents(std::vector<InputEvent>& out, double waitSeconds);  // whether any event came
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  void UpdateScreenSize();
  void ApplyResolutionRequest();
  void Present();
  void BrowserFrame();        // a frame of the browser's loop, which then may sleep
  void SleepUntilNextWant();  // the sleeping loop's timer: the scene's wake or a task's slice
  void ReportBackDepth();     // tells the page a changed SetBackDepth level

  AppOptions m_Options;
  FrameClock m_Clock;
  SDL_Window* m_Window = nullptr;
  SDL_Surface* m_Offscreen = nullptr;
  // Headless after a resize: the picture is drawn into this texture of the new size (textures
  // made earlier stay valid, as the renderer stays the same).
  SDL_Texture* m_HeadlessTarget = nullptr;
  SDL_Renderer* m_SdlRenderer = nullptr;
  std::unique_ptr<Renderer> m_Renderer;
  std::unique_ptr<Scene> m_Scene;
  std::vector<DumpExtension> m_DumpExtensions;
  std::function<void()> m_SuspendHandler;
  bool m_SdlStarted = false;
  bool m_Quit = false;
  bool m_LastFrameBusy = true;
  double m_TasksNextIn = 0;                // seconds until a background task wants its next slice
  std::vector<InputEvent> m_PendingInput;  // GoBack's keys, for the next frame
  std::function<int()> m_BackDepth;
  int m_ReportedDepth = -1;
  bool m_RunsInPage = false;  // the page calls the frames
  bool m_LoopPaused = false;  // the browser's frame loop sleeps
  long m_WakeTimer = 0;       // and this timeout ends its sleep (0: none)
  double m_SceneWakeAt = 0;   // when the scene wants its next frame, emscripten_get_now's ms
  bool m_AudioHeld = false;   // the sound device waits for the first frame to be out
  bool m_SoftwareWindow = false;
  bool m_EndsProcess = false;
  bool m_SignalsInstalled = false;
  struct sigaction m_PreviousInt {};
  struct sigaction m_PreviousTerm {};
};

}  // namespace engine

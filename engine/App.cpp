#include "engine/App.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "base/Log.h"
#include "engine/AssetPaths.h"
#include "engine/AudioPlayer.h"
#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/Focus.h"
#include "engine/Font.h"
#include "engine/FrameTasks.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/Text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/eventloop.h>

// clang-format off
// The page keeps a history entry for each level opened (web/pre.js).
EM_JS(void, sudoku_back_depth, (int depth), {
  if (Module.sudokuBackDepth) Module.sudokuBackDepth(depth);
});
// clang-format on
#endif

namespace engine {

namespace {
App* g_current = nullptr;  // the one App alive, see App::Current

// SIGINT or SIGTERM received while an App runs; 0 for none.
volatile std::sig_atomic_t g_stopSignal = 0;
pthread_t g_frameThread;

#ifndef __EMSCRIPTEN__
// A window's idle wait for events (up to a second) sleeps through signals: SDL retries its
// wait when a signal interrupts it. The handler writes a byte to this pipe, and a watcher
// thread, blocked on the other end for the process's life, wakes the wait with a quit event
// while the event queue is up. Both made once, on the first window's start.
volatile std::sig_atomic_t g_wakeWriter = -1;  // the pipe's write end, once made
std::mutex g_wakeMutex;
bool g_wakeEventsUp = false;  // under g_wakeMutex: an App's SDL events may take a pushed event

void WakeOnStopSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    int ends[2];
    if (pipe(ends) != 0) return;  // the signal is still seen, at the end of the idle wait
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    fcntl(ends[1], F_SETFL, O_NONBLOCK);  // a handler never blocks on a full pipe
    std::thread([reader = ends[0]] {
      for (char byte;;) {
        const ssize_t got = read(reader, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        std::lock_guard<std::mutex> lock(g_wakeMutex);
        if (!g_wakeEventsUp) continue;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    }).detach();
    g_wakeWriter = ends[1];
  });
}

void SetWakeEventsUp(bool up) {
  std::lock_guard<std::mutex> lock(g_wakeMutex);
  g_wakeEventsUp = up;
}
#endif

extern "C" void OnStopSignal(int signal) {
  g_stopSignal = signal;
#ifndef __EMSCRIPTEN__
  // Any thread may take it; the frame thread may sit in a blocking read of its script, which
  // only a signal of its own interrupts.
  if (!pthread_equal(pthread_self(), g_frameThread)) pthread_kill(g_frameThread, signal);
  if (const int writer = g_wakeWriter; writer >= 0) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(writer, &byte, 1);
    errno = savedErrno;
  }
#endif
}

#ifdef __EMSCRIPTEN__
// Every SDL event (input, a resize, the page shown again) passes here as it is queued, in
// the page's event handler: a sleeping frame loop wakes for it.
int WakeOnEvent(void* app, SDL_Event*) {
  static_cast<App*>(app)->Wake();
  return 0;
}
#endif

bool IsDriver(const char* driver, const char* name) {
  return driver != nullptr && SDL_strcasecmp(driver, name) == 0;
}

// Draws something: a picture or a colour that is not fully transparent, or a text.
bool Draws(const GameObject& o) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component& c = o.ComponentAt(i);
    if (!c.Enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(&c);
        image && (!image->sprite.empty() || image->color.a * image->tint.a > 0))
      return true;
    if (auto* text = dynamic_cast<const Text*>(&c); text && text->IsVisible()) return true;
  }
  return false;
}

bool HandlesPointer(const GameObject& o) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i)
    if (o.ComponentAt(i).Enabled() && o.ComponentAt(i).HandlesPointer()) return true;
  return false;
}

}  // namespace

nlohmann::json VisibleObjects(Scene& scene) {
  struct Shown {
    GameObject* object;
    Rect rect;
    bool handles;
  };
  std::vector<Shown> shown;
  std::vector<Vec2> centres;  // of those with a pointer handler, in order
  scene.Root().Walk(
      [&](GameObject& o) {
        if (o.Parent() == nullptr || !ShownOnScreen(scene, o)) return true;
        const bool handles = HandlesPointer(o);
        if (!handles && !Draws(o)) return true;
        shown.push_back({&o, o.ScreenRect(), handles});
        if (handles) centres.push_back(shown.back().rect.Center());
        return true;
      },
      false);
  // Takes taps: a tap at its centre reaches its own handler (nothing on top catches it first,
  // no group lets it through) and the handler responds. One walk of the tree answers every
  // centre.
  const std::vector<GameObject*> reached = scene.Events().HandlersAt(centres);
  nlohmann::json objects = nlohmann::json::array();
  std::size_t next = 0;
  for (const Shown& s : shown) {
    GameObject& o = *s.object;
    bool taps = false;
    if (s.handles) {
      taps = reached[next++] == &o && CanvasGroup::GroupsAllowInteraction(o);
      if (auto* button = o.GetComponent<Button>(); taps && button) taps = button->interactable;
    }
    if (!taps && !Draws(o)) continue;
    const Rect& r = s.rect;
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.Right())),
        y1 = static_cast<int>(std::lround(r.Bottom()));
    nlohmann::json entry = {
        {"name", o.Name()}, {"rect", {x0, y0, x1 - x0, y1 - y0}}, {"taps", taps}};
    // What it reads, so that a control can be named by the words drawn on it, and where the
    // last frame drew those words' glyphs.
    if (const auto* text = o.GetComponent<Text>(); text && text->IsVisible()) {
      if (!text->GetText().empty()) entry["text"] = text->GetText();
      if (const SDL_Rect& ink = text->DrawnInk(); ink.w > 0 && ink.h > 0)
        entry["ink"] = {ink.x, ink.y, ink.w, ink.h};
    }
    objects.push_back(std::move(entry));
  }
  return objects;
}

namespace {
std::string Base64(const unsigned char* data, std::size_t size) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (std::size_t i = 0; i < size; i += 3) {
    unsigned v = data[i] << 16;
    if (i + 1 < size) v |= data[i + 1] << 8;
    if (i + 2 < size) v |= data[i + 2];
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < size ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < size ? kDigits[v & 63] : '=';
  }
  return out;
}
}  // namespace

App::App(AppOptions options)
    : m_Options(std::move(options)),
      m_Clock(m_Options.headless ? FrameClock::Mode::Fixed : FrameClock::Mode::RealTime) {
  g_current = this;
}

const char* App::Version() {
#ifdef SUDOKU_ENGINE_VERSION
  return SUDOKU_ENGINE_VERSION;
#else
  return "0";
#endif
}

App::~App() {
  if (m_Options.reducedMotion) SetReducedMotionOverride(std::nullopt);
  // The scene's textures belong to the renderer: the scene goes first.
  m_Scene.reset();
  m_Renderer.reset();
  // A window whose process ends next leaves the window, its renderer and the display
  // connection to the process's exit (the display server removes what a client leaves)
  // instead of a few milliseconds of round trips. Headless there is no display server to wait
  // for: everything goes, so that a leak checker sees a clean end.
  const bool leaveWindow = m_EndsProcess && !m_Options.headless;
  if (!leaveWindow) {
    if (m_HeadlessTarget) SDL_DestroyTexture(m_HeadlessTarget);
    if (m_SdlRenderer) SDL_DestroyRenderer(m_SdlRenderer);
    if (m_Offscreen) SDL_FreeSurface(m_Offscreen);
    if (m_Window) SDL_DestroyWindow(m_Window);
  }
  if (m_SdlStarted) {
#ifndef __EMSCRIPTEN__
    SetWakeEventsUp(false);
#else
    SDL_DelEventWatch(WakeOnEvent, this);
    if (m_WakeTimer != 0) emscripten_clear_timeout(m_WakeTimer);
#endif
    IMG_Quit();
    // Closing the sound device would wait for SDL's audio thread to drain two buffers (about
    // 50 ms); every player has halted its channel, so before the process's exit the paused
    // device is left open.
    const bool keepAudio = m_EndsProcess && AudioPlayer::IsDeviceOpen();
    if (keepAudio) AudioPlayer::PauseDevice();
    if (!leaveWindow) {
      if (keepAudio) {
        SDL_QuitSubSystem(SDL_WasInit(0) & ~SDL_INIT_AUDIO);
      } else {
        SDL_Quit();
      }
    }
  }
  AudioPlayer::HoldDevice(false);
  if (m_SignalsInstalled) {
    sigaction(SIGINT, &m_PreviousInt, nullptr);
    sigaction(SIGTERM, &m_PreviousTerm, nullptr);
  }
  if (g_current == this) g_current = nullptr;
}

void App::EndProcess(int code) {
  if (m_Options.headless || m_Window == nullptr) return;
  m_Scene->DestroyAll();
  if (AudioPlayer::IsDeviceOpen()) AudioPlayer::PauseDevice();
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);
}

App* App::Current() {
  return g_current;
}

void App::InstallStopSignals() {
#ifdef __EMSCRIPTEN__
  return;  // a page gets no signals; closing its tab saves through the suspend handler
#endif
  // Without SA_RESTART a script read blocked on its input returns, so the run ends too.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  g_stopSignal = 0;
  g_frameThread = pthread_self();
  sigaction(SIGINT, &action, &m_PreviousInt);
  sigaction(SIGTERM, &action, &m_PreviousTerm);
  m_SignalsInstalled = true;
  // SDL would turn them into a quit event only where events are polled (never headless).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

int App::StopSignal() const {
  return g_stopSignal;
}

bool App::QuitRequested() const {
  return m_Quit || g_stopSignal != 0;
}

bool App::Init(std::string& error) {
  InstallStopSignals();
  if (m_Options.reducedMotion) SetReducedMotionOverride(true);
  if (m_Options.headless) {
    // Before SDL starts: no display, no sound card, and the same for SDL_mixer.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("SDL: ") + SDL_GetError();
    return false;
  }
  m_SdlStarted = true;
#ifndef __EMSCRIPTEN__
  if (!m_Options.headless) {
    WakeOnStopSignals();
    SetWakeEventsUp(true);
  }
#else
  SDL_AddEventWatch(WakeOnEvent, this);
#endif
  // The scene's sound players open the device after the first frame (see Frame).
  AudioPlayer::HoldDevice(true);
  m_AudioHeld = true;
  IMG_Init(IMG_INIT_PNG);
  if (!m_Options.headless) {
    // With no display SDL falls back to a driver that draws nowhere: a window nobody sees.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = IsDriver(driver, "offscreen") || IsDriver(driver, "dummy");
    if (invisible && !IsDriver(SDL_getenv("SDL_VIDEODRIVER"), driver)) {
      error =
          "no display (DISPLAY and WAYLAND_DISPLAY name none that answers); "
          "use --headless to run without a window";
      return false;
    }
  }

  if (m_Options.headless) {
    m_Offscreen = SDL_CreateRGBSurfaceWithFormat(0, m_Options.width, m_Options.height, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (m_Offscreen) m_SdlRenderer = SDL_CreateSoftwareRenderer(m_Offscreen);
  } else {
    m_Window = SDL_CreateWindow(m_Options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, m_Options.width, m_Options.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_Window) {
      // The picture changes in small rectangles: drawn in software only those are redrawn
      // and sent to the screen, and no GPU driver (tens of MB) is loaded. SDL_RENDER_DRIVER
      // picks another renderer.
      // (Not in the browser: its canvas is drawn with WebGL at the device's pixel ratio.)
#ifndef __EMSCRIPTEN__
      if (SDL_getenv("SDL_RENDER_DRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own pixels, no GL
      }
#endif
      m_SdlRenderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_PRESENTVSYNC);
      if (!m_SdlRenderer) m_SdlRenderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (m_SdlRenderer == nullptr) {
    error = std::string("cannot create the renderer: ") + SDL_GetError();
    return false;
  }
  m_Renderer = std::make_unique<Renderer>(m_SdlRenderer);
  if (m_Window) {
    // A GPU back buffer is undefined after a present; a software window keeps its pixels.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_SdlRenderer, &info);
    m_SoftwareWindow = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    m_Renderer->SetKeepsPixels(m_SoftwareWindow);
  }
  m_Renderer->Fonts().SetDefaultFiles(AssetPath(Text::kDefaultFontFile),
                                      AssetPath(Text::kBoldFontFile));
  // Without its fonts every text would be blank: better not to start than to show that.
  for (bool bold : {false, true}) {
    if (m_Renderer->Fonts().GetDefault(bold, 16) == nullptr) {
      error = "cannot open the font " +
              (bold ? m_Renderer->Fonts().BoldFile() : m_Renderer->Fonts().RegularFile());
      return false;
    }
  }
  m_Scene = std::make_unique<Scene>();
  m_Scene->SetRenderer(m_Renderer.get());
  m_Scene->Screen().SetInsets(m_Options.safeTop, m_Options.safeBottom);
  m_Scene->SetStartTime(m_Options.now);
  UpdateScreenSize();
  if (m_Window) SDL_StartTextInput();
  return true;
}

void App::UpdateScreenSize() {
  // The whole new drawable: a browser's canvas that changed shape keeps the old viewport
  // otherwise.
  SDL_RenderSetViewport(m_SdlRenderer, nullptr);
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(m_SdlRenderer, &w, &h);
  if ((w == 0 || h == 0) && m_HeadlessTarget)
    SDL_QueryTexture(m_HeadlessTarget, nullptr, nullptr, &w, &h);
  if (w == 0 || h == 0) SDL_GetRendererOutputSize(m_SdlRenderer, &w, &h);
  m_Scene->Screen().SetSize(w, h);
  // A page's notch and home bar come with each change of size (a turned phone moves them), in
  // CSS pixels; --safe-area's simulated insets stay the least.
  float top = 0, bottom = 0;
  int windowW = 0, windowH = 0;
  if (m_Window) SDL_GetWindowSize(m_Window, &windowW, &windowH);
  if (windowW > 0 && HostSafeArea(top, bottom)) {
    const float pixelsPerPoint = static_cast<float>(w) / static_cast<float>(windowW);
    m_Scene->Screen().SetInsets(
        std::max(m_Options.safeTop, static_cast<int>(std::lround(top * pixelsPerPoint))),
        std::max(m_Options.safeBottom, static_cast<int>(std::lround(bottom * pixelsPerPoint))));
  }
  m_Renderer->Invalidate();
}

bool App::Resize(int width, int height, std::string& error) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    error = "resize needs a size from 1x1 to 16384x16384";
    return false;
  }
  if (m_Window) {
    SDL_SetWindowSize(m_Window, width, height);
  } else {
    SDL_Texture* target = SDL_CreateTexture(m_SdlRenderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr || SDL_SetRenderTarget(m_SdlRenderer, target) != 0) {
      error = std::string("resize: ") + SDL_GetError();
      if (target) SDL_DestroyTexture(target);
      return false;
    }
    if (m_HeadlessTarget) SDL_DestroyTexture(m_HeadlessTarget);
    m_HeadlessTarget = target;
  }
  UpdateScreenSize();
  return true;
}

void App::ApplyResolutionRequest() {
  // The picture is drawn at the requested size and stretched to the window (or the offscreen
  // surface), as a phone does with a lowered render resolution.
  int w, h;
  if (!m_Scene->Screen().TakeResolutionRequest(w, h)) return;
  SDL_RenderSetLogicalSize(m_SdlRenderer, w, h);
  UpdateScreenSize();
}

void App::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  // Window coordinates are points; the renderer draws in pixels.
  auto toPixels = [this](float x, float y) {
    int ww = 1, wh = 1, pw = 1, ph = 1, lw = 0, lh = 0;
    // With a logical render size SDL already maps mouse events to it.
    SDL_RenderGetLogicalSize(m_SdlRenderer, &lw, &lh);
    if (m_Window && lw == 0) {
      SDL_GetWindowSize(m_Window, &ww, &wh);
      SDL_GetRendererOutputSize(m_SdlRenderer, &pw, &ph);
    }
    return Vec2{x * pw / std::max(1, ww), y * ph / std::max(1, wh)};
  };
  switch (e.type) {
    case SDL_QUIT:
      m_Quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Suspend();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED)
        UpdateScreenSize();
      else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
        m_Renderer->Invalidate();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID ||
          (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT))
        break;
      // The right button presses as a pointer of its own, so it never ends a left press.
      out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                   : InputEvent::Type::PointerUp,
                     toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     e.button.button == SDL_BUTTON_RIGHT ? -1 : 0,
                     {},
                     0,
                     e.button.button == SDL_BUTTON_RIGHT});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back(InputEvent::Move(
          toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      Vec2 p{e.tfinger.x * m_Scene->Screen().Width(), e.tfinger.y * m_Scene->Screen().Height()};
      int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
      auto type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                  : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                           : InputEvent::Type::PointerMove;
      out.push_back({type, p, id, {}, 0, false});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.push_back({e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp,
                     {},
                     0,
                     SDL_GetKeyName(e.key.keysym.sym),
                     e.key.keysym.mod,
                     false});
      break;
    case SDL_TEXTINPUT:
      out.push_back({InputEvent::Type::Text, {}, 0, e.text.text, 0, false});
      break;
    default:
      break;
  }
}

bool App::PollEvents(std::vector<InputEvent>& out, double waitSeconds) {
  if (m_Options.headless) return false;
  SDL_Event e;
  if (waitSeconds > 0 && SDL_PollEvent(nullptr) == 0)
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(waitSeconds * 1000)));
  bool any = false;
  while (SDL_PollEvent(&e)) {
    any = true;
    Translate(e, out);
  }
  return any;
}

void App::Frame(std::span<const InputEvent> extra) {
  if (g_stopSignal != 0) m_Quit = true;
  if (m_AudioHeld && m_Scene->FrameCount() > 0) {
    // The first frame is out: now the sound device, so that the first sound does not wait.
    m_AudioHeld = false;
    AudioPlayer::HoldDevice(false);
    AudioPlayer::OpenDevice();
  }
  // Woken from an idle wait by its timeout alone: whatever this frame changes comes from what
  // asked for it (a clock's next second), not from anything still in motion.
  const bool afterIdle = !m_LastFrameBusy && m_Scene->FrameCount() > 0;
  std::vector<InputEvent> events;
  events.swap(m_PendingInput);
  const bool sawEvents = PollEvents(events, 0) || !extra.empty() || !events.empty();
  events.insert(events.end(), extra.begin(), extra.end());
  // The window is closing and nothing came to act on: this frame would not be seen.
  if (m_Quit && m_Window && events.empty()) return;
  ApplyResolutionRequest();
  m_Clock.SetTargetFrameRate(m_Scene->TargetFrameRate());
  float dt = m_Clock.BeginFrame();
  const std::uint64_t tree = m_Scene->TreeVersion(), marks = m_Scene->LayoutMarks();
  m_Scene->Tick(dt, events);
  m_Scene->Render();
  if (m_Window && m_Renderer->LastFrameDrew()) Present();
  const bool requested = m_Scene->NextFrameIn() < m_Clock.TargetFrameSeconds();
  // A frame that drew may have set off more (a screen shown starts next frame, an update reads
  // what another changed late in this one): the next frame looks, unless the frame was such a
  // timed wake that showed, hid and moved nothing.
  const bool settled =
      afterIdle && !sawEvents && m_Scene->TreeVersion() == tree && m_Scene->LayoutMarks() == marks;
  m_LastFrameBusy = requested || sawEvents || (m_Renderer->LastFrameDrew() && !settled);
  // Background work of builds without threads, once the frame is out.
  m_TasksNextIn = FrameTasks::RunSlices();
  if (m_TasksNextIn < m_Clock.TargetFrameSeconds()) m_LastFrameBusy = true;
}

void App::GoBack() {
  m_PendingInput.push_back({InputEvent::Type::KeyDown, {}, 0, "Escape", 0});
  m_PendingInput.push_back({InputEvent::Type::KeyUp, {}, 0, "Escape", 0});
  m_ReportedDepth = -1;  // told again after the frame, also when nothing closed
  Wake();
}

void App::Wake() {
#ifdef __EMSCRIPTEN__
  if (!m_LoopPaused) return;
  m_LoopPaused = false;
  if (m_WakeTimer != 0) emscripten_clear_timeout(m_WakeTimer);
  m_WakeTimer = 0;
  emscripten_resume_main_loop();
#endif
}

void App::ReportBackDepth() {
  if (!m_BackDepth) return;
  const int depth = m_BackDepth();
  if (depth == m_ReportedDepth) return;
  m_ReportedDepth = depth;
#ifdef __EMSCRIPTEN__
  sudoku_back_depth(depth);
#endif
}

double App::IdleSeconds() const {
  return std::min(kIdleFrameSeconds, m_Scene->NextFrameIn());
}

void App::BrowserFrame() {
#ifdef __EMSCRIPTEN__
  Frame();
  ReportBackDepth();
  if (m_LastFrameBusy) return;  // the next display refresh brings the next frame
  // Nothing moves: no frame until an event (WakeOnEvent) or the soonest thing the scene
  // waits for, as the desktop's loop sleeps. A background task's slices meanwhile run from
  // a timer of their own, without a frame.
  const double idle = IdleSeconds();
  if (idle <= m_Clock.TargetFrameSeconds() || m_TasksNextIn <= 0) return;
  m_Clock.AllowPause(idle);
  emscripten_pause_main_loop();
  m_LoopPaused = true;
  m_SceneWakeAt = emscripten_get_now() + idle * 1000.0;
  SleepUntilNextWant();
#endif
}

void App::SleepUntilNextWant() {
#ifdef __EMSCRIPTEN__
  const double now = emscripten_get_now();
  const double wait = std::min(m_SceneWakeAt - now, m_TasksNextIn * 1000.0);
  m_WakeTimer = emscripten_set_timeout(
      [](void* data) {
        App* app = static_cast<App*>(data);
        app->m_WakeTimer = 0;
        if (emscripten_get_now() >= app->m_SceneWakeAt) {
          app->Wake();
          return;
        }
        app->m_TasksNextIn = FrameTasks::RunSlices();
        if (app->m_TasksNextIn <= 0) {
          app->Wake();  // the task has more at once: frames give it its slices
          return;
        }
        app->SleepUntilNextWant();
      },
      std::max(0.0, wait), this);
#endif
}

void App::SetTitle(const std::string& title) {
  m_Options.title = title;
  if (m_Window) SDL_SetWindowTitle(m_Window, title.c_str());
}

void App::Suspend() {
  if (m_SuspendHandler) m_SuspendHandler();
}

bool App::RunCommands(const std::string& text, std::string& out, std::string& error) {
  // Fixed steps, as headless: "frames 20" is a third of a second of game time however fast
  // the machine draws them.
  FrameClock::Mode mode = m_Clock.GetMode();
  m_Clock.SetMode(FrameClock::Mode::Fixed);
  if (m_Scene->FrameCount() == 0) Frame();
  Automation automation(*this);
  std::istringstream in(text);
  std::ostringstream printed;
  std::string line;
  bool ok = true;
  bool onlyRead = true;  // a page that only asks for dumps must not keep the loop awake
  for (int number = 1; ok && std::getline(in, line); ++number) {
    if (line != "dump") onlyRead = false;
    bool quit = false;
    if (!automation.Execute(line, printed, error, quit)) {
      error = "script line " + std::to_string(number) + ": " + Automation::ShortQuotes(error);
      ok = false;
    }
    if (quit) break;
  }
  m_Clock.SetMode(mode);
  out = printed.str();
  if (!onlyRead) Wake();  // what the commands changed is drawn and looked at by the loop's frames
  return ok;
}

void App::Present() {
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(m_SdlRenderer, &lw, &lh);
  const std::vector<SDL_Rect>& dirty = m_Renderer->LastFrameDirty();
  if (!m_SoftwareWindow || lw != 0 || m_Renderer->LastFrameDrewAll() || dirty.empty()) {
    SDL_RenderPresent(m_SdlRenderer);
    return;
  }
  // Only the rectangles drawn again go to the screen.
  SDL_RenderFlush(m_SdlRenderer);
  SDL_UpdateWindowSurfaceRects(m_Window, dirty.data(), static_cast<int>(dirty.size()));
}

int App::Run() {
#ifdef __EMSCRIPTEN__
  if (m_Options.script.empty()) {
    // The browser calls one frame per display refresh while something moves (BrowserFrame),
    // after this returns: no simulated endless loop, whose unwinding would run the
    // destructors of main's frame (WebAssembly exceptions catch it too).
    emscripten_set_main_loop_arg([](void* app) { static_cast<App*>(app)->BrowserFrame(); }, this, 0,
                                 0);
    m_RunsInPage = true;
    return 0;
  }
#endif
  const int code = RunFrames();
  // Ended by a signal: the shell's convention, after the caller has saved what it keeps.
  return g_stopSignal != 0 ? 128 + g_stopSignal : code;
}

int App::RunFrames() {
  if (!m_Options.script.empty()) {
    // A player sees the first frame before touching anything: without it the first command
    // would find the scene as built, every screen showing before its Start hid it.
    if (m_Scene->FrameCount() == 0) Frame();
    Automation automation(*this);
    if (m_Options.script == "-") return automation.Run(std::cin, std::cout, std::cerr);
    std::ifstream in;
    std::string fault;
    if (!Automation::OpenScript(m_Options.script, in, fault)) {
      std::cerr << "cannot read script '" << m_Options.script << "': " << fault << "\n";
      return Automation::kExitFailed;
    }
    return automation.Run(in, std::cout, std::cerr);
  }
  while (!m_Quit) {
    Frame();
    if (m_Quit) break;
    if (m_Options.headless) {
      // Nothing but a signal reaches a headless run without a script: a frame's worth of sleep
      // keeps it from spinning a core.
      SDL_Delay(static_cast<Uint32>(FrameClock::kFixedStep * 1000.0f));
      continue;
    }
    // Pace to the target rate; when the last frame changed nothing, sleep until an event
    // arrives or the scene next needs a frame (a routine's wait ends, the clock shows the next
    // second), at most the idle interval. The frame after the sleep lasts as long as it did.
    double wait = m_Clock.SecondsUntilNextFrame();
    if (!m_LastFrameBusy) {
      double idle = std::min(IdleSeconds(), m_TasksNextIn);
      wait = std::max(wait, idle);
      m_Clock.AllowPause(idle);
    }
    if (wait > 0 && SDL_PollEvent(nullptr) == 0)
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
  }
  return 0;
}

SDL_Surface* App::CapturePixels() {
  if (m_Offscreen && !m_HeadlessTarget) {
    m_Scene->Render();  // unchanged since the last frame: records the same picture, draws nothing
    return SDL_ConvertSurfaceFormat(m_Offscreen, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  if (m_HeadlessTarget) {
    m_Scene->Render();
    int w = 0, h = 0;
    SDL_QueryTexture(m_HeadlessTarget, nullptr, nullptr, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(m_SdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                  s->pitch) != 0) {
      SDL_FreeSurface(s);
      s = nullptr;
    }
    return s;
  }
  // A window's back buffer is undefined after a present: draw the frame again and read it.
  m_Renderer->Invalidate();
  m_Scene->Render();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_SdlRenderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s && SDL_RenderReadPixels(m_SdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                s->pitch) != 0) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  SDL_RenderPresent(m_SdlRenderer);
  return s;
}

bool App::SaveScreenshot(const std::string& path, std::string& error) {
  SDL_Surface* s = CapturePixels();
  if (s == nullptr) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = "cannot write '" + path + "': " + IMG_GetError();
    return false;
  }
  return true;
}

bool App::ScreenshotDataUrl(std::string& url, std::string& error) {
  SDL_Surface* s = CapturePixels();
  if (s == nullptr) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  // Room for an incompressible picture: raw pixels plus the format's overhead.
  std::vector<unsigned char> buffer(static_cast<std::size_t>(s->w) * s->h * 4 + 65536);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  int rc = rw ? IMG_SavePNG_RW(s, rw, 0) : -1;
  Sint64 size = rw ? SDL_RWtell(rw) : -1;
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  if (rc != 0 || size <= 0) {
    error = std::string("cannot encode the frame: ") + IMG_GetError();
    return false;
  }
  url = "data:image/png;base64," + Base64(buffer.data(), static_cast<std::size_t>(size));
  return true;
}

nlohmann::json App::Dump() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& extension : m_DumpExtensions) extension(out);
  nlohmann::json texts = nlohmann::json::array();
  m_Scene->Layout();
  for (Text* t : m_Scene->FindObjectsOfType<Text>())
    if (t->IsVisible() && ShownOnScreen(*m_Scene, t->Object()))
      texts.push_back({{"name", t->Object().Name()}, {"text", t->GetText()}});
  out["texts"] = std::move(texts);
  out["objects"] = VisibleObjects(*m_Scene);
  GameObject* focused = m_Scene->Focus().Focused();
  out["focus"] = focused ? nlohmann::json(focused->Name()) : nlohmann::json(nullptr);
  return out;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's entry points (web/pre.js calls them).
extern "C" {

// Runs automation commands; returns a JSON object {"output": printed text} or
// {"output": ..., "error": message}, allocated with malloc for the caller to free.
EMSCRIPTEN_KEEPALIVE char* sudoku_automation(const char* text) {
  nlohmann::json result = nlohmann::json::object();
  engine::App* app = engine::App::Current();
  std::string out, error;
  if (app == nullptr) {
    result["error"] = "the game has not started";
  } else if (!app->RunCommands(text ? text : "", out, error)) {
    result["error"] = error;
  }
  result["output"] = out;
  std::string json = result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  char* copy = static_cast<char*>(std::malloc(json.size() + 1));
  if (copy) std::memcpy(copy, json.c_str(), json.size() + 1);
  return copy;
}

// Another tab took the data folder's lock: this one writes no more, and shows it.
EMSCRIPTEN_KEEPALIVE void sudoku_store_taken() {
  engine::SetHostStoreTaken(true);
  if (engine::App* app = engine::App::Current()) app->GetScene().RequestFrameIn(0);
}

// The tab is being hidden or closed: there may be no further frame.
EMSCRIPTEN_KEEPALIVE void sudoku_page_hidden() {
  if (engine::App* app = engine::App::Current()) app->Suspend();
}

// The page's back gesture (a history entry popped).
EMSCRIPTEN_KEEPALIVE void sudoku_go_back() {
  if (engine::App* app = engine::App::Current()) app->GoBack();
}
}
#endif

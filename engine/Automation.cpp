/*
 * Turns lines of text into input and frames for an App. Run reads one bounded line at a time,
 * Execute splits off its first word and compares it with the known commands, and commands that
 * need time to pass call App::Frame themselves. Commands that look for something on the screen lay
 * the scene out first, because ShownOnScreen judges by the last layout. A failure comes back as
 * false with a message in `error`, which Run shortens and prints with the line's number before it
 * returns kExitFailed.
 */
#include "engine/Automation.h"

#include <SDL.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Text.h"

namespace engine {

namespace {

// Carriage returns count as blanks, so a script with CRLF line ends reads the same; a string of
// blanks alone gives an empty one.
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  // from_chars ignores the locale and stops at the first character that does not fit, so the end
  // check is what refuses "12px". It accepts "inf" and "nan", hence isfinite.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// One line of at most Automation::kMaxLineBytes without its '\n'; false at the end of the
// input. A longer line sets `tooLong` and is not read on.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  // Reading the buffer directly bypasses the stream's own state, so the end of the input has to be
  // marked by hand below.
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without '\n' still counts; the next call meets the end with nothing read and
      // returns false.
      return !line.empty();
    }
    if (c == '\n') return true;
    // Tested after the '\n', so a line of exactly kMaxLineBytes passes and only one more byte
    // makes it too long.
    if (line.size() >= Automation::kMaxLineBytes) {
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

// The character before the match must be a '/': "OK" fits "Dialog/OK" but not "Dialog/BOOK".
bool EndsWithPath(const std::string& path, const std::string& name) {
  return path == name || (path.size() > name.size() &&
                          path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                          path[path.size() - name.size() - 1] == '/');
}

// A modifier as SDL names it (the left key of a pair, as a plain press reports it); 0 for none.
int ModifierBit(std::string name) {
  // The cast matters for bytes above 127: tolower is undefined for a negative char.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "ctrl") return KMOD_LCTRL;
  if (name == "shift") return KMOD_LSHIFT;
  if (name == "alt") return KMOD_LALT;
  if (name == "gui") return KMOD_LGUI;
  return 0;
}

}  // namespace

bool ShownOnScreen(const Scene& scene, const GameObject& o) {
  if (!o.ActiveInHierarchy() || CanvasGroup::EffectiveAlpha(o) <= 0) return false;
  Rect r = o.ScreenRect();
  float w = static_cast<float>(scene.Screen().Width()),
        h = static_cast<float>(scene.Screen().Height());
  // The comparisons are strict, so a rectangle that only touches an edge is not shown: on a screen
  // 1080 wide, x = 1080 is out and x = 1079 is in.
  return r.w > 0 && r.h > 0 && r.x < w && r.y < h && r.Right() > 0 && r.Bottom() > 0;
}

bool Automation::OpenScript(const std::string& path, std::ifstream& in, std::string& error) {
  // With an error_code the file system calls report faults instead of throwing.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    error = "no such file";
  } else if (!std::filesystem::is_regular_file(status)) {
    error = "not a regular file";
  } else if (std::filesystem::file_size(path, ec) > kMaxScriptBytes || ec) {
    // file_size returns the largest value when it fails, so this branch is taken then too, and
    // `ec` picks the message. The shift turns the limit into 64 MiB.
    error = ec ? ec.message() : "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
  } else {
    in.open(path, std::ios::binary);
    if (in) return true;
    error = "cannot be opened";
  }
  return false;
}

std::string Automation::ShortQuotes(const std::string& message) {
  std::string shortened;
  bool quoted = false;
  // Characters seen in the open quote. The count runs on past the limit, which tells the closing
  // quote whether something was cut: 80 characters stay whole, 81 become 80 and "...".
  std::size_t inQuote = 0;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    if (c == '\'') {
      if (quoted && inQuote > kMaxQuoteBytes) shortened += "...";
      quoted = !quoted;
      inQuote = 0;
      shortened += c;
      continue;
    }
    // Past the limit, a character's continuation bytes still go with its first one.
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (quoted && !continuation) ++inQuote;
    if (!quoted || inQuote <= kMaxQuoteBytes) shortened += c;
  }
  // A quote still open at the message's end gets its dots here, as no closing quote comes to add
  // them.
  if (quoted && inQuote > kMaxQuoteBytes) shortened += "...";
  return shortened;
}

int Automation::Run(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  bool tooLong = false;
  while (ReadLine(in, line, tooLong)) {
    ++number;
    std::string error;
    bool quit = false;
    if (tooLong) {
      err << "script line " << number << ": longer than " << kMaxLineBytes << " bytes\n";
      err.flush();
      return kExitFailed;
    }
    if (!Execute(line, out, error, quit)) {
      err << "script line " << number << ": " << ShortQuotes(error) << "\n";
      err.flush();
      return kExitFailed;
    }
    // Stopping between lines is no failure: the remaining lines stay unread and the code is
    // kExitDone.
    if (quit || m_App.QuitRequested()) break;
  }
  return kExitDone;
}

bool Automation::Execute(const std::string& raw, std::ostream& out, std::string& error,
                         bool& quit) {
  std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return true;
  // Only the first blank splits, so names and texts may hold spaces: "until Game over 5" gives
  // "until" and "Game over 5".
  auto space = line.find_first_of(" \t");
  std::string command = line.substr(0, space);
  std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
  std::istringstream args(rest);

  if (command == "tap") {
    if (rest.empty()) {
      error = "tap needs a NAME";
      return false;
    }
    GameObject* target = FindTapTarget(rest, error);
    if (target == nullptr) return false;
    TapAt(target->ScreenRect().Center());
    return true;
  }
  if (command == "right-tap" || command == "long-press") {
    if (rest.empty()) {
      error = command + " needs a NAME";
      return false;
    }
    GameObject* target = FindTapTarget(rest, error);
    if (target == nullptr) return false;
    // Read once before any frame runs, since a frame may move or destroy the target; press and
    // release then land on the same spot.
    Vec2 at = target->ScreenRect().Center();
    if (command == "right-tap") {
      // The mouse's right button: a pointer of its own, as the window reports it.
      InputEvent down = InputEvent::Down(at, -1);
      down.secondary = true;
      m_App.Frame({&down, 1});
      // Copying the press keeps its pointer and its secondary flag, so the release belongs to the
      // same button.
      InputEvent up = down;
      up.type = InputEvent::Type::PointerUp;
      m_App.Frame({&up, 1});
      return true;
    }
    // A finger held still a little longer than a long press takes.
    InputEvent down = InputEvent::Down(at, 1);
    m_App.Frame({&down, 1});
    // kLongPress is 0.5, so the finger stays down for about 0.6 s of scene time;
    // Button::LateUpdate fires the long press during these frames, before the release.
    double end = m_App.GetScene().Time() + Button::kLongPress + 0.1;
    while (m_App.GetScene().Time() < end && !m_App.QuitRequested()) m_App.Frame();
    InputEvent up = InputEvent::Up(at, 1);
    m_App.Frame({&up, 1});
    return true;
  }
  if (command == "tap-at") {
    std::string xs, ys, extra;
    double x, y;
    // Missing words stay empty, which ParseNumber refuses, and `extra` catches a third one.
    args >> xs >> ys >> extra;
    if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !extra.empty()) {
      error = "tap-at needs X Y, got '" + rest + "'";
      return false;
    }
    TapAt(ReferenceToScreen({static_cast<float>(x), static_cast<float>(y)}));
    return true;
  }
  if (command == "key") {
    if (rest.empty()) {
      error = "key needs a KEY";
      return false;
    }
    // Modifiers first ("Ctrl+Shift+Z"); what follows the last one is the key, which may
    // itself hold a '+' ("Ctrl++", "Keypad +").
    std::string name = rest;
    int modifiers = 0;
    // "Ctrl++" has its first '+' at 4, which leaves "+"; there the '+' is at 0 and the loop ends.
    // In "Keypad +" it is the last character, so the name stays whole.
    for (auto plus = name.find('+');
         plus != std::string::npos && plus > 0 && plus + 1 < name.size(); plus = name.find('+')) {
      int bit = ModifierBit(name.substr(0, plus));
      // An unknown prefix is left in the name, so the key lookup below decides about the whole of
      // it.
      if (bit == 0) break;
      modifiers |= bit;
      name = name.substr(plus + 1);
    }
    // As a real key press reports it: SDL's own spelling of the name.
    SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) {
      error = "key: '" + name + "' is not an SDL key name";
      return false;
    }
    InputEvent down = InputEvent::Key(SDL_GetKeyName(code), modifiers);
    m_App.Frame({&down, 1});
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    m_App.Frame({&up, 1});
    return true;
  }
  if (command == "frames") {
    double n;
    if (!ParseNumber(rest, n) || n < 0 || n != std::floor(n) || n > 10'000'000) {
      error = "frames needs a whole number, got '" + rest + "'";
      return false;
    }
    for (long i = 0; i < static_cast<long>(n) && !m_App.QuitRequested(); ++i) m_App.Frame();
    return true;
  }
  if (command == "seconds") {
    double s;
    if (!ParseNumber(rest, s) || s < 0 || s > 1'000'000) {
      error = "seconds needs a number of seconds, got '" + rest + "'";
      return false;
    }
    // The microsecond taken off keeps a rounding error in the scene's time from costing one more
    // frame. "seconds 0" runs none.
    double end = m_App.GetScene().Time() + s - 1e-6;
    while (m_App.GetScene().Time() < end && !m_App.QuitRequested()) m_App.Frame();
    return true;
  }
  if (command == "until") {
    // TEXT may hold spaces; a last word that is a number is the time limit.
    std::string text = rest;
    double limit = 10;
    auto last = rest.find_last_of(" \t");
    double parsed;
    // "until Score 100" therefore waits up to 100 s for "Score"; to find "Score 100" a limit must
    // follow, as in "until Score 100 10". A single word is text even when it is a number.
    if (last != std::string::npos && ParseNumber(rest.substr(last + 1), parsed) && parsed >= 0) {
      limit = parsed;
      text = Trim(rest.substr(0, last));
    }
    if (text.empty()) {
      error = "until needs a TEXT";
      return false;
    }
    double end = m_App.GetScene().Time() + limit - 1e-6;
    while (!SomeVisibleTextContains(text)) {
      // Checked only after the search, so a text that appears in the last frame still counts, and
      // a limit of 0 asks for one already there. Unlike in `frames` and `seconds`, a quit while
      // waiting is a failure.
      if (m_App.GetScene().Time() >= end || m_App.QuitRequested()) {
        std::ostringstream m;
        m << "until: no visible text contains '" << text << "' after " << limit << " s";
        error = m.str();
        return false;
      }
      m_App.Frame();
    }
    return true;
  }
  if (command == "shot") {
#ifdef __EMSCRIPTEN__
    // A page has no files to hand back: the picture is printed as a data URL line.
    std::string url;
    if (!m_App.ScreenshotDataUrl(url, error)) return false;
    out << url << "\n";
    return true;
#else
    if (rest.empty()) {
      error = "shot needs a FILE.png";
      return false;
    }
    return m_App.SaveScreenshot(rest, error);
#endif
  }
  if (command == "resize") {
    std::string ws, hs, extra;
    double w, h;
    args >> ws >> hs >> extra;
    if (!ParseNumber(ws, w) || !ParseNumber(hs, h) || !extra.empty() || w != std::floor(w) ||
        h != std::floor(h)) {
      error = "resize needs W H in whole pixels, got '" + rest + "'";
      return false;
    }
    if (!m_App.Resize(static_cast<int>(w), static_cast<int>(h), error)) return false;
    m_App.Frame();  // laid out and drawn for the new size
    return true;
  }
  if (command == "dump") {
    // Texts may come from stored data: bytes that are no UTF-8 become U+FFFD, never an abort.
    out << m_App.Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Lets a program reading the output through a pipe have the line before the next command runs.
    out.flush();
    return true;
  }
  if (command == "quit") {
    quit = true;
    return true;
  }
  error = "unknown command '" + command + "'";
  return false;
}

GameObject* Automation::FindTapTarget(const std::string& name, std::string& error) {
  std::vector<GameObject*> found;
  m_App.GetScene().Layout();  // rectangles as the next frame will see them
  m_App.GetScene().Root().Walk(
      [&](GameObject& o) {
        if (o.Parent() != nullptr && ShownOnScreen(m_App.GetScene(), o) &&
            (o.Name() == name || EndsWithPath(o.Path(), name)))
          found.push_back(&o);
        return true;
      },
      false);
  // Several matches are refused rather than the first one taken; a longer path ending such as
  // "Dialog/OK" can tell them apart.
  if (found.size() == 1) return found.front();
  if (found.empty())
    error = "tap: no active visible object named '" + name + "'";
  else
    error = "tap: " + std::to_string(found.size()) + " active visible objects named '" + name +
            "' (e.g. " + found[0]->Path() + " and " + found[1]->Path() + ")";
  return nullptr;
}

Vec2 Automation::ReferenceToScreen(Vec2 reference) {
  auto* canvas = m_App.GetScene().FindObjectOfType<Canvas>();
  // Without a canvas there is no scale, so the coordinates count as screen pixels.
  if (canvas == nullptr) return reference;
  m_App.GetScene().Layout();
  // With a scale of 0.5 and no offset, 540 960 becomes 270 480.
  return canvas->Object().ToScreen().Apply(reference);
}

void Automation::TapAt(Vec2 screen) {
  // As a finger would: down in one frame, up in the next.
  InputEvent down = InputEvent::Down(screen, 1);
  m_App.Frame({&down, 1});
  InputEvent up = InputEvent::Up(screen, 1);
  m_App.Frame({&up, 1});
}

bool Automation::SomeVisibleTextContains(const std::string& needle) {
  Scene& scene = m_App.GetScene();
  // Laid out at each call, as the frame just run may have changed texts or moved objects. The
  // search is case-sensitive and within one Text, so a phrase spread over two is not found.
  scene.Layout();
  for (Text* t : scene.FindObjectsOfType<Text>())
    if (t->IsVisible() && t->GetText().find(needle) != std::string::npos &&
        ShownOnScreen(scene, t->Object()))
      return true;
  return false;
}

}  // namespace engine

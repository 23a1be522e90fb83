/*
 * Runs short text scripts through engine::Automation against a small headless scene and checks the
 * return code, the printed text, the error text and the scene afterwards. Scripts within one test
 * share the fixture's app, so clicks, game time and object changes carry over from one to the
 * next, while the two output streams start empty for each. In these tests a script that ends
 * normally or reaches quit returns 0, and one that stops at a bad command returns 3. The last two
 * tests call the app's own command and screenshot functions instead.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::GameObject;

// A scene with two buttons, a label a routine fills in after half a second, and a hidden form
// holding a second "OkBtn".
class AutomationTest : public ::testing::Test {
 protected:
  AutomationTest() {
    ok = MakeButton("OkBtn", {100, 100, 300, 150}, nullptr);
    ok->GetComponent<engine::Button>()->onClick.AddListener([this] { ++okClicks; });
    GameObject& other = *MakeButton("Other", {500, 100, 300, 150}, nullptr);
    other.GetComponent<engine::Button>()->onClick.AddListener([this] { ++otherClicks; });
    GameObject& status = app.Add("Status", {0, 400, 1080, 100});
    label = &status.AddComponent<engine::Text>("", 48.f);
    hidden = &app.Add("HiddenForm", {0, 0, 1080, 1920});
    hiddenGroup = &hidden->AddComponent<engine::CanvasGroup>();
    hidden->AddComponent<engine::Image>(Color::Clear());  // a form's background catches touches
    // Alpha 0 takes the form and its children out of the visible objects, so "OkBtn" stays unique.
    // Turning off blocksRaycasts matters as well: the form spans the whole canvas and would
    // otherwise catch the taps meant for the buttons beneath it.
    hiddenGroup->alpha = 0;
    hiddenGroup->blocksRaycasts = false;
    MakeButton("OkBtn", {100, 100, 300, 150}, hidden);
    hidden->AddChild("Caption").AddComponent<engine::Text>("unseen");
    struct Loader : engine::Component {
      engine::Text* label = nullptr;
      void Start() override { StartRoutine(Fill(label)); }
      // Static with the label as a parameter, so the coroutine frame holds its own copy of the
      // pointer and never touches the Loader. The Text itself must still exist when the wait ends.
      static engine::Routine Fill(engine::Text* label) {
        co_await engine::WaitSeconds{0.5f};
        label->text = "Ready 就绪";
      }
    };
    // The pointer is set only after AddComponent returns, which works because Start first reads it
    // when frames begin to run.
    status.AddComponent<Loader>().label = label;
  }

  GameObject* MakeButton(const std::string& name, engine::Rect r, GameObject* parent) {
    GameObject& o = app.Add(name, r, parent);
    // As hex this colour is 0x0E63C7, the value the two screenshot tests look for; change them
    // together.
    o.AddComponent<engine::Image>(Color::FromBytes(14, 99, 199), 28);
    o.AddComponent<engine::Button>();
    return &o;
  }

  // Gives each script a fresh Automation on the same app. Because out and err are emptied first, a
  // test must read them before its next Run.
  int Run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    engine::Automation automation(app.App());
    return automation.Run(in, out, err);
  }

  test::HeadlessApp app;
  GameObject* ok = nullptr;
  GameObject* hidden = nullptr;
  engine::CanvasGroup* hiddenGroup = nullptr;
  engine::Text* label = nullptr;
  int okClicks = 0, otherClicks = 0;
  std::ostringstream out, err;
};

TEST_F(AutomationTest, TapPressesTheUniqueVisibleObjectByNameOrPathEnd) {
  EXPECT_EQ(Run("# comment\n\ntap OkBtn\ntap Canvas/Other\nframes 2\n"), 0) << err.str();
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(otherClicks, 1);
  // An ambiguous name is refused with a count instead of picking one match. A longer path end,
  // such as HiddenForm/OkBtn, settles which object is meant.
  hiddenGroup->alpha = 1;  // now two are visible
  EXPECT_EQ(Run("tap OkBtn\n"), 3);
  EXPECT_NE(err.str().find("2 active visible objects named 'OkBtn'"), std::string::npos)
      << err.str();
  EXPECT_EQ(Run("tap HiddenForm/OkBtn\n"), 0);
  EXPECT_EQ(Run("tap Nowhere\n"), 3);
  EXPECT_NE(err.str().find("script line 1: tap: no active visible object named 'Nowhere'"),
            std::string::npos);
  // The form's button does not stand in for the inactive one, since its parent is HiddenForm and
  // its path does not end in Canvas/OkBtn.
  ok->SetActive(false);
  EXPECT_EQ(Run("tap Canvas/OkBtn\n"), 3);
}

TEST_F(AutomationTest, TapAtUsesReferenceCoordinatesAndWhateverIsOnTopReceivesIt) {
  // The centre of the OK button: 100 + 300/2 = 250 and 100 + 150/2 = 175.
  EXPECT_EQ(Run("tap-at 250 175\n"), 0);
  EXPECT_EQ(okClicks, 1);
  hiddenGroup->blocksRaycasts = true;  // the (transparent) form now covers everything
  // The centre of the other button. The command succeeds even though the form swallows the touch:
  // tap-at does not require that a button responds.
  EXPECT_EQ(Run("tap-at 650 175\n"), 0);
  EXPECT_EQ(otherClicks, 0);
  EXPECT_EQ(Run("tap-at 10\n"), 3);
}

TEST_F(AutomationTest, UntilRunsFramesUntilAVisibleTextContainsItOrFailsAfterTheLimit) {
  // The limit is game time, and 0.25 s runs out before the routine's half second has passed.
  EXPECT_EQ(Run("until 就绪 0.25\n"), 3);
  EXPECT_NE(err.str().find("no visible text contains '就绪' after 0.25 s"), std::string::npos);
  // The frame count belongs to the scene, so the 31 checked below includes the frames the failed
  // wait already ran. Comparing with this value shows that the second script had to run more.
  auto before = app.Scene().FrameCount();
  EXPECT_EQ(Run("until Ready 就绪\n"), 0) << err.str();
  // Started in frame 1 (Start), ready 0.5 s = 30 frames later.
  EXPECT_EQ(app.Scene().FrameCount(), 31u);
  EXPECT_GT(app.Scene().FrameCount(), before);
  EXPECT_EQ(Run("until unseen 0.1\n"), 3);  // on the hidden form
  hiddenGroup->alpha = 1;
  EXPECT_EQ(Run("until unseen 0.1\n"), 0);
  // The canvas is 1920 high, so a top edge at 1920 puts the form just outside it. Alpha is still 1
  // here, which shows that position counts towards visibility, both for finding text and for
  // tapping by name.
  hidden->Transform().SetTopLeft({0, 1920}, {1080, 1920});  // slid below the screen
  EXPECT_EQ(Run("until unseen 0.1\n"), 3);
  EXPECT_EQ(Run("tap HiddenForm/OkBtn\n"), 3);
}

TEST_F(AutomationTest, FramesAndSecondsRunGameTime) {
  // At 60 frames a second this is 3 + 30 + 0 = 33 frames; zero seconds is valid and adds none.
  EXPECT_EQ(Run("frames 3\nseconds 0.5\nseconds 0\n"), 0);
  EXPECT_EQ(app.Scene().FrameCount(), 33u);
  EXPECT_EQ(Run("frames -1\n"), 3);
  EXPECT_EQ(Run("frames x\n"), 3);
  EXPECT_EQ(Run("seconds\n"), 3);
}

TEST_F(AutomationTest, DumpPrintsOneJsonLineWithVisibleTextsAndExtensions) {
  // An extension gets the dump's JSON object by reference and adds its own top-level keys to it.
  app.App().AddDumpExtension([](nlohmann::json& j) {
    j["form"] = "UIForm_Main";
    j["dialogs"] = nlohmann::json::array();
  });
  // 0.6 s is 36 frames, enough for the label, which fills in at frame 31.
  ASSERT_EQ(Run("seconds 0.6\ndump\n"), 0);
  std::string line = out.str();
  ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["form"], "UIForm_Main");
  EXPECT_TRUE(j["dialogs"].empty());
  ASSERT_EQ(j["texts"].size(), 1u);  // the hidden form's caption is not visible
  EXPECT_EQ(j["texts"][0]["name"], "Status");
  EXPECT_EQ(j["texts"][0]["text"], "Ready 就绪");
  // The contains check has to come first: operator[] on a non-const json inserts null for a
  // missing key, so is_null alone would also pass if "focus" were absent.
  EXPECT_TRUE(j.contains("focus") && j["focus"].is_null());  // no key has moved the focus yet
}

TEST_F(AutomationTest, DumpWritesValidUtf8WhateverBytesTheTextsHold) {
  app.App().AddDumpExtension([](nlohmann::json& j) {
    // The literal is split because a hex escape takes in every hex digit that follows; joined up,
    // "\xfe1" would be read as one escape.
    j["extra"] =
        "day\xff\xfe"
        "1";
  });
  // One frame is far short of the loader's half second, so the routine does not overwrite this
  // text before the dump.
  label->text = "a\xc3";  // a cut-off two-byte sequence
  ASSERT_EQ(Run("frames 1\ndump\n"), 0) << err.str();
  auto j = nlohmann::json::parse(out.str());
  // EF BF BD is U+FFFD, the replacement character. Each of the two bad bytes becomes one, and the
  // "1" after them survives.
  EXPECT_EQ(j["extra"],
            "day\xef\xbf\xbd\xef\xbf\xbd"
            "1");
  EXPECT_EQ(j["texts"][0]["text"], "a\xef\xbf\xbd");
}

TEST_F(AutomationTest, DumpObjectsGiveWindowPixelRectanglesAndWhetherATapReachesThem) {
  // A card over the OK button catches its taps; the other button stays free.
  GameObject& cover = app.Add("Cover", {50, 50, 400, 300});
  // The card spans 50 to 450 across and 50 to 350 down, which takes in the whole OK button (100 to
  // 400, 100 to 250) but ends before the other one starts at 500.
  cover.AddComponent<engine::Image>(Color::FromBytes(255, 255, 255));
  ASSERT_EQ(Run("frames 1\ndump\n"), 0) << err.str();
  auto objects = nlohmann::json::parse(out.str())["objects"];
  // Captures objects by reference, so after the second dump is assigned below, the same lambda
  // searches the new list.
  auto find = [&](const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& o : objects)
      if (o["name"] == name) found.push_back(o);
    return found;
  };
  ASSERT_EQ(find("OkBtn").size(), 1u);  // the hidden form's button is not shown
  // The 1080-unit canvas is shown 540 pixels wide, so {100, 100, 300, 150} halves to x 50, y 50,
  // width 150, height 75.
  EXPECT_EQ(find("OkBtn")[0]["rect"], nlohmann::json({50, 50, 150, 75}));  // at half scale
  EXPECT_FALSE(find("OkBtn")[0]["taps"]);
  ASSERT_EQ(find("Other").size(), 1u);
  EXPECT_EQ(find("Other")[0]["rect"], nlohmann::json({250, 50, 150, 75}));
  EXPECT_TRUE(find("Other")[0]["taps"]);
  EXPECT_EQ(find("Cover")[0]["taps"], false);
  EXPECT_TRUE(find("Status").empty());  // an empty label draws nothing
  EXPECT_TRUE(find("HiddenForm").empty());

  // A button made unresponsive is still shown but takes no taps.
  app.Scene().FindAllNamed("Other")[0]->GetComponent<engine::Button>()->interactable = false;
  ASSERT_EQ(Run("dump\n"), 0);
  objects = nlohmann::json::parse(out.str())["objects"];
  EXPECT_FALSE(find("Other")[0]["taps"]);
}

TEST_F(AutomationTest, ResizeLaysOutAndDrawsForTheNewSizeFromTheNextFrame) {
  test::TempFolder dir;
  auto file = (dir.Path() / "wide.png").string();
  ASSERT_EQ(Run("resize 1200 700\ndump\nshot " + file + "\n"), 0) << err.str();
  auto objects = nlohmann::json::parse(out.str())["objects"];
  // The test canvas matches the reference width: 1200 px for 1080 units.
  for (const auto& o : objects) {
    // The scale is 1200/1080 = 1.111, so x 500 gives 555.6, y 100 gives 111.1, width 300 gives
    // 333.3 and height 150 gives 166.7, each rounded to the nearest pixel.
    if (o["name"] == "Other") {
      EXPECT_EQ(o["rect"], nlohmann::json({556, 111, 333, 167}));
    }
  }
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1200);
  EXPECT_EQ(shot->h, 700);
  SDL_FreeSurface(shot);
  EXPECT_EQ(app.Scene().Screen().Width(), 1200);
  // Taps land where the new layout put things.
  ASSERT_EQ(Run("tap Other\nresize 300 500\ntap Other\n"), 0) << err.str();
  EXPECT_EQ(otherClicks, 2);
  // Both sizes must be present, whole and above zero.
  for (const char* bad : {"resize 0 100\n", "resize 10\n", "resize 10.5 20\n", "resize a b\n"})
    EXPECT_EQ(Run(bad), 3) << bad;
}

TEST_F(AutomationTest, KeysReachComponentsByNameWithTheirModifiers) {
  struct Keys : engine::Component {
    std::vector<std::pair<std::string, int>> down;
    void OnKey(const engine::InputEvent& e) override {
      // Recording only key-down events keeps one entry per press.
      if (e.type == engine::InputEvent::Type::KeyDown) down.emplace_back(e.key, e.modifiers);
    }
  };
  auto& keys = app.Scene().CreateObject("Keys").AddComponent<Keys>();
  // Key and modifier names match in any letter case and are reported in SDL's spelling. In
  // "Ctrl++" the last plus is the key itself, and "Keypad +" is a key name, not a combination.
  EXPECT_EQ(Run("key Escape\nkey 5\nkey backspace\nkey Ctrl+Y\nkey shift+a\n"
                "key Ctrl+Shift+Z\nkey Ctrl++\nkey Keypad +\nkey Alt+GUI+Left\n"),
            0)
      << err.str();
  EXPECT_EQ(keys.down, (std::vector<std::pair<std::string, int>>{
                           {"Escape", 0},
                           {"5", 0},
                           {"Backspace", 0},
                           {"Y", KMOD_LCTRL},
                           {"A", KMOD_LSHIFT},
                           {"Z", KMOD_LCTRL | KMOD_LSHIFT},
                           {"+", KMOD_LCTRL},
                           {"Keypad +", 0},
                           {"Left", KMOD_LALT | KMOD_LGUI},
                       }));
  // In turn: an unknown key, a modifier without a key, a misspelt modifier, and a good modifier
  // with an unknown key.
  for (const char* bad : {"key NoSuchKey\n", "key Ctrl+\n", "key Ctlr+Y\n", "key Ctrl+Nope\n"})
    EXPECT_EQ(Run(bad), 3) << bad;
}

TEST_F(AutomationTest, QuitStopsAndUnknownCommandsFail) {
  // quit ends the script with success, so the tap after it is not run.
  EXPECT_EQ(Run("quit\ntap OkBtn\n"), 0);
  EXPECT_EQ(okClicks, 0);
  EXPECT_EQ(Run("frames 1\njump\n"), 3);
  EXPECT_NE(err.str().find("script line 2: unknown command 'jump'"), std::string::npos);
}

TEST_F(AutomationTest, AScreenshotIsTheRenderedFrame) {
  test::TempFolder dir;
  auto file = (dir.Path() / "frame.png").string();
  ASSERT_EQ(Run("frames 2\nshot " + file + "\n"), 0) << err.str();

  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  // A fixed format of four bytes per pixel lets the rows be compared with the captured frame and
  // the pixels be read as 32-bit values.
  SDL_Surface* png = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* frame = app.App().CapturePixels();
  ASSERT_EQ(png->w, 540);
  ASSERT_EQ(png->h, 960);
  ASSERT_EQ(frame->w, png->w);
  int differing = 0;
  // Rows are compared one at a time over width * 4 bytes, because each surface has its own pitch
  // and any padding at the end of a row is not picture data.
  for (int y = 0; y < png->h; ++y)
    differing += std::memcmp(static_cast<char*>(png->pixels) + y * png->pitch,
                             static_cast<char*>(frame->pixels) + y * frame->pitch, png->w * 4) != 0;
  EXPECT_EQ(differing, 0);
  // The OK button's blue at its centre (reference 250,175 = pixel 125,87) on the light screen.
  auto pixel = [&](int x, int y) {
    // Pitch is in bytes, so it is divided by 4 to index pixels: with a pitch of 2160, (125, 87) is
    // element 87 * 540 + 125 = 47105. The mask drops alpha.
    return static_cast<std::uint32_t*>(png->pixels)[y * png->pitch / 4 + x] & 0xFFFFFFu;
  };
  EXPECT_EQ(pixel(125, 87), 0x0E63C7u);
  EXPECT_EQ(pixel(5, 5), 0xF7F8FAu);
  SDL_FreeSurface(frame);
  SDL_FreeSurface(png);
  SDL_FreeSurface(shot);
  EXPECT_EQ(Run("shot /nonexistent-dir/x.png\n"), 3);
}

TEST_F(AutomationTest, CommandsRunBetweenFramesInFixedStepsAndReportTheFailingLine) {
  // As the browser's entry point runs them, from a real-time clock once the page is up.
  app.Frames(1);
  // Under a real-time clock the time passed would depend on the machine. The checks below show
  // that commands still advance 1/60 s a frame and that the clock's mode is put back afterwards.
  app.App().Clock().SetMode(engine::FrameClock::Mode::RealTime);
  std::string printed, error;
  double start = app.Scene().Time();
  ASSERT_TRUE(app.App().RunCommands("frames 30\ndump\ntap OkBtn\n", printed, error)) << error;
  EXPECT_NEAR(app.Scene().Time() - start, (30 + 2) / 60.0, 1e-3);  // the tap's two frames
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  EXPECT_TRUE(nlohmann::json::parse(printed).contains("texts"));
  EXPECT_EQ(app.App().Clock().GetMode(), engine::FrameClock::Mode::RealTime);

  // The strings still hold the first call's results. A count of one line below shows that printed
  // is replaced, not appended to, and that the dump after the failing tap did not run.
  EXPECT_FALSE(app.App().RunCommands("dump\ntap Nothing\ndump\n", printed, error));
  EXPECT_EQ(error.rfind("script line 2: tap: no active visible object named 'Nothing'", 0), 0u)
      << error;
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);  // what ran before it
}

TEST_F(AutomationTest, AScreenshotAsADataUrlIsThePngOfTheFrame) {
  app.Frames(2);
  std::string url, error;
  ASSERT_TRUE(app.App().ScreenshotDataUrl(url, error)) << error;
  const std::string prefix = "data:image/png;base64,";
  ASSERT_EQ(url.rfind(prefix, 0), 0u);
  // Decoded by SDL_image, the picture has the window's size and the button's blue.
  std::string b64 = url.substr(prefix.size());
  // The decoder below reads four characters at a time, so this also keeps b64[i + k] within the
  // string.
  ASSERT_EQ(b64.size() % 4, 0u);
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
  };
  std::vector<unsigned char> bytes;
  // Four characters carry 6 bits each and make three bytes, less one for each '='. For example
  // "TWE=" gives v = 0x4D6100 with pad 1, so 0x4D and 0x61 are kept and the third byte is dropped.
  for (std::size_t i = 0; i < b64.size(); i += 4) {
    unsigned v = 0;
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = b64[i + k];
      int d = c == '=' ? (++pad, 0) : value(c);
      ASSERT_GE(d, 0) << "not Base64 at " << i + k;
      v = v << 6 | static_cast<unsigned>(d);
    }
    bytes.push_back(static_cast<unsigned char>(v >> 16));
    if (pad < 2) bytes.push_back(static_cast<unsigned char>(v >> 8));
    if (pad < 1) bytes.push_back(static_cast<unsigned char>(v));
  }
  // The stream reads straight from bytes without copying, so the vector must stay unchanged until
  // loading ends. The final 1 makes SDL_image close the stream.
  SDL_Surface* decoded =
      IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  ASSERT_NE(decoded, nullptr) << IMG_GetError();
  SDL_Surface* png = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(png->w, 540);
  EXPECT_EQ(png->h, 960);
  EXPECT_EQ(static_cast<std::uint32_t*>(png->pixels)[87 * png->pitch / 4 + 125] & 0xFFFFFFu,
            0x0E63C7u);
  SDL_FreeSurface(png);
  SDL_FreeSurface(decoded);
}

}  // namespace

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <string>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/Haptics.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

std::filesystem::path Sound(const std::string& name) {
  return std::filesystem::path(SUDOKU_SOURCE_DIR) / "assets/Sound" / (name + ".wav");
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AudioPlayer::CloseDevice();
  }
  void TearDown() override { engine::AudioPlayer::CloseDevice(); }
};

// Whole: each lasts as long as tools/make-sounds.py made it (its compressed blocks all read).
TEST_F(AudioPlayerTest, EveryShippedSoundDecodesWhole) {
  const std::pair<const char*, double> sounds[] = {
      {"solverclick", 0.09}, {"markclick", 0.06}, {"undoclick", 0.10}, {"commonclick", 0.07},
      {"tipclick", 0.27},    {"error", 0.31},     {"clearclick", 0.08}};
  for (const auto& [name, seconds] : sounds) {
    auto clip = engine::AudioClip::Load(Sound(name), name);
    ASSERT_NE(clip, nullptr) << name;
    ASSERT_NE(clip->Chunk(), nullptr) << name;
    EXPECT_EQ(clip->Name(), name);
    // SDL_mixer is opened at run time; its device's format from the library it opened.
    void* mixer = dlopen(SUDOKU_MIXER_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(mixer, nullptr);
    auto query = reinterpret_cast<int (*)(int*, Uint16*, int*)>(dlsym(mixer, "Mix_QuerySpec"));
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(query && query(&rate, &format, &channels) != 0);
    dlclose(mixer);
    const double frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    const double decoded = clip->Chunk()->alen / frameBytes / rate;
    EXPECT_GE(decoded, seconds - 0.005) << name;
    EXPECT_LT(decoded, seconds + 0.025) << name;  // the last block's silent rest (505 samples)
  }
}

TEST_F(AudioPlayerTest, AMissingFileGivesNoClip) {
  EXPECT_EQ(engine::AudioClip::Load(Sound("nosuchsound"), "nosuchsound"), nullptr);
}

TEST_F(AudioPlayerTest, ANewClipReplacesTheOnePlaying) {
  engine::AudioPlayer player;
  ASSERT_TRUE(engine::AudioPlayer::IsDeviceOpen());
  player.SetClip(engine::AudioClip::Load(Sound("error"), "error"));
  player.SetVolume(0.5f);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  player.SetClip(engine::AudioClip::Load(Sound("tipclick"), "tipclick"));
  EXPECT_FALSE(player.IsPlaying()) << "the old clip stops when the new one is given";
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.StartCount(), 2);
  EXPECT_EQ(player.StartedClips(), (std::deque<std::string>{"error", "tipclick"}));
  EXPECT_FLOAT_EQ(player.Volume(), 0.5f);
}

TEST_F(AudioPlayerTest, WithoutAClipPlayStartsNothing) {
  engine::AudioPlayer player;
  player.Play();
  player.SetClip(nullptr);
  player.Play();
  EXPECT_EQ(player.StartCount(), 0);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, PlayersHaveChannelsOfTheirOwn) {
  engine::AudioPlayer first, second;
  first.SetClip(engine::AudioClip::Load(Sound("error"), "error"));
  second.SetClip(engine::AudioClip::Load(Sound("tipclick"), "tipclick"));
  first.Play();
  second.Play();
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_TRUE(second.IsPlaying());
}

TEST_F(AudioPlayerTest, NoDeviceMeansSilenceLoggedOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  test::LogCapture log;
  {
    engine::AudioPlayer player;
    auto clip = engine::AudioClip::Load(Sound("error"), "error");
    ASSERT_NE(clip, nullptr) << "the file exists: a silent clip";
    EXPECT_EQ(clip->Chunk(), nullptr);
    player.SetClip(std::move(clip));
    player.Play();
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.StartCount(), 2) << "starts are still recorded";
    engine::AudioPlayer another;
  }
  EXPECT_FALSE(engine::AudioPlayer::IsDeviceOpen());
  EXPECT_EQ(log.Errors().size(), 1u);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

bool MixerLoaded() {
  void* library = dlopen(SUDOKU_MIXER_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

std::vector<std::string> LoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

int CountLoaded(const std::string& part) {
  int n = 0;
  for (const auto& name : LoadedLibraries()) n += name.find(part) != std::string::npos;
  return n;
}

// The game's players are made before its first frame; opening the device (and loading the
// mixer with its codecs) waits until that frame is out.
TEST_F(AudioPlayerTest, AnAppOpensTheDeviceAfterItsFirstFrame) {
  const bool loadedBefore = MixerLoaded();  // by an earlier test of this process
  {
    test::HeadlessApp app;
    auto& player = app.Add("Sound", {0, 0, 10, 10}).AddComponent<engine::AudioPlayer>();
    player.SetVolume(0.25f);
    app.Frames();
    EXPECT_FALSE(engine::AudioPlayer::IsDeviceOpen());
    if (!loadedBefore) {
      EXPECT_FALSE(MixerLoaded()) << "loaded before the first frame was out";
    }
    app.Frames();
    EXPECT_TRUE(engine::AudioPlayer::IsDeviceOpen());
    EXPECT_TRUE(MixerLoaded());
    EXPECT_EQ(CountLoaded("libSDL2-2.0.so"), 1) << "the mixer brought a second SDL";
    player.SetClip(engine::AudioClip::Load(Sound("error"), "error"));
    player.Play();
    EXPECT_TRUE(player.IsPlaying()) << "a player made before the device opened plays";
    EXPECT_FLOAT_EQ(player.Volume(), 0.25f);
  }
  engine::AudioPlayer::CloseDevice();
  engine::AudioPlayer after;  // the next App or a lone player opens at once again
  EXPECT_TRUE(engine::AudioPlayer::IsDeviceOpen());
}

TEST_F(AudioPlayerTest, AHeldPlayerOpensTheDeviceAtItsFirstPlay) {
  engine::AudioPlayer::HoldDevice(true);
  engine::AudioPlayer player;
  EXPECT_FALSE(engine::AudioPlayer::IsDeviceOpen());
  EXPECT_FALSE(player.IsPlaying());
  player.Stop();
  player.SetClip(engine::AudioClip::Load(Sound("tipclick"), "tipclick"));
  EXPECT_TRUE(engine::AudioPlayer::IsDeviceOpen()) << "a clip is decoded for the device";
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  engine::AudioPlayer::HoldDevice(false);
}

TEST(Haptics, CountsRequestsWithOrWithoutADevice) {
  engine::Haptics haptics;
  haptics.Vibrate();
  haptics.Vibrate();
  EXPECT_EQ(haptics.RequestCount(), 2);
}

// Looking for a vibration device walks the input devices: not while the game starts, only when
// it first vibrates (or asks whether it can), and the subsystem goes with the last user.
TEST(Haptics, TheDeviceIsLookedForAtTheFirstUse) {
  if (SDL_WasInit(SDL_INIT_HAPTIC) != 0) GTEST_SKIP() << "an earlier test of the process left it";
  {
    engine::Haptics haptics;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u);
    haptics.Vibrate();
    EXPECT_NE(SDL_WasInit(SDL_INIT_HAPTIC), 0u);
    EXPECT_EQ(haptics.RequestCount(), 1);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC), 0u);
}

// The own SDL2 opens a back-end's libraries when it is first used, and its SDL2_image links
// no codec the game does not read: a headless run's first frame maps none of them (the mixer,
// opened with the device after that frame, brings sound libraries of its own).
TEST(SharedLibraries, AHeadlessFirstFrameLoadsNoDisplaySoundOrCodecLibrary) {
  if (!SUDOKU_OWN_SDL2) GTEST_SKIP() << "built against Debian's SDL2, which links them all";
  // The mixer's own sound libraries bring X11 too (CTest runs every test in a process of its
  // own, so there it has not been loaded).
  if (MixerLoaded()) GTEST_SKIP() << "an earlier test of this process loaded the mixer";
  test::HeadlessApp app;
  app.Add("Sound", {0, 0, 10, 10}).AddComponent<engine::AudioPlayer>();
  app.Frames();
  for (const char* library :
       {"libX11.so", "libwayland-client.so", "libdecor-0.so", "libdrm.so", "libxkbcommon.so",
        "libpulse.so", "libasound.so", "libtiff.so", "libwebp.so", "libjpeg.so"}) {
    EXPECT_EQ(CountLoaded(library), 0) << library;
  }
}

}  // namespace

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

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

TEST_F(AudioPlayerTest, EveryShippedSoundDecodes) {
  for (const char* name : {"solverclick", "markclick", "undoclick", "commonclick", "tipclick",
                           "error", "clearclick"}) {
    auto clip = engine::AudioClip::Load(Sound(name), name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_NE(clip->Chunk(), nullptr) << name;
    EXPECT_EQ(clip->Name(), name);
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

}  // namespace

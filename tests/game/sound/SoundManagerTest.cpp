#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/ResManager.h"
#include "game/sound/SoundManager.h"
#include "model/data/Constant.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayerDataFixture.h"

namespace {

using sudoku::Constant;
using sudoku::SoundManager;
using Started = std::deque<std::string>;

class SoundManagerTest : public test::PlayerDataFixture {
 protected:
  void SetUp() override {
    // SDL's dummy driver lets playback run on machines without sound hardware. The final 1
    // overwrites a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    PlayerDataFixture::SetUp();
    sudoku::ResManager::ResetInstance();
    sudoku::ResManager::GetInstance()->SetRoot(std::filesystem::path(SUDOKU_SOURCE_DIR) / "assets");
    // Called for its effect on the stored settings, so it must run before a test's Store calls,
    // which override these defaults.
    sudoku::PlayerManager::GetInstance();  // a first launch: sounds and vibration on
  }
  void TearDown() override {
    // The pointer does not own its object, so it is cleared before the scene goes. The scene is
    // dropped ahead of the singletons and the audio device its components use.
    object = nullptr;
    scene.reset();
    SoundManager::ResetInstance();
    sudoku::ResManager::ResetInstance();
    engine::AudioPlayer::CloseDevice();
    PlayerDataFixture::TearDown();
  }

  SoundManager& Create() {
    object = &scene->CreateObject("SoundManager");
    return object->AddComponent<SoundManager>();
  }
  void Store(const std::string& key, const std::string& value) {
    sudoku::StorageManager::GetInstance()->Save(key, value);
  }

  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  engine::GameObject* object = nullptr;
};

TEST_F(SoundManagerTest, RegistersAndUsesTheAudioPlayerOfItsObject) {
  SoundManager& sound = Create();
  EXPECT_EQ(SoundManager::GetInstance(), &sound);
  ASSERT_NE(sound.AudioSource(), nullptr);
  EXPECT_EQ(object->GetComponent<engine::AudioPlayer>(), sound.AudioSource());

  engine::GameObject& other = scene->CreateObject("WithPlayer");
  engine::AudioPlayer& existing = other.AddComponent<engine::AudioPlayer>();
  SoundManager& second = other.AddComponent<SoundManager>();
  EXPECT_EQ(second.AudioSource(), &existing) << "an existing player is found, not added";
  EXPECT_EQ(other.GetComponents<engine::AudioPlayer>().size(), 1u);
  object->Destroy();
  other.Destroy();
  // Destroy is followed by a tick before the check, so both objects have left the scene when
  // GetInstance is asked again.
  scene->Tick(0);
  EXPECT_EQ(SoundManager::GetInstance()->AudioSource(), nullptr) << "a stand-in after both left";
}

TEST_F(SoundManagerTest, EverySoundOfTheTablePlaysAtHalfVolume) {
  SoundManager& sound = Create();
  Started names;
  for (const sudoku::SoundConfig& config : sound.soundConfigs) {
    sound.Play(config.name);
    names.push_back(config.name);
    ASSERT_NE(sound.AudioSource()->Clip(), nullptr) << config.name;
    EXPECT_TRUE(sound.AudioSource()->IsPlaying()) << config.name;
    EXPECT_FLOAT_EQ(sound.AudioSource()->Volume(), 0.5f);
  }
  // Equal lists mean each Play started exactly one clip, in call order. The literal list below
  // also pins the table's contents and order.
  EXPECT_EQ(sound.AudioSource()->StartedClips(), names);
  EXPECT_EQ(names, (Started{"solverclick", "markclick", "undoclick", "commonclick", "tipclick",
                            "error", "clearclick"}));
}

TEST_F(SoundManagerTest, SoundsOffLeavesThePlayerUntouched) {
  SoundManager& sound = Create();
  Store(Constant::Setting_Sounds, "False");
  sound.Play("error");
  EXPECT_EQ(sound.AudioSource()->StartCount(), 0);
  EXPECT_EQ(sound.AudioSource()->Clip(), nullptr);
  // Still 1, not the 0.5 of a played sound or the 0 of an unknown name: with sounds off, Play
  // returns without touching the player.
  EXPECT_FLOAT_EQ(sound.AudioSource()->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, ASoundsSettingNeverWrittenMeansOn) {
  SoundManager& sound = Create();
  Store(Constant::Setting_Sounds, "");
  sound.Play("tipclick");
  EXPECT_EQ(sound.AudioSource()->StartedClips(), Started{"tipclick"});
}

TEST_F(SoundManagerTest, AnUnknownNamePlaysNothingAndFailsNothing) {
  SoundManager& sound = Create();
  // Gives the player a clip first, so the checks below can tell a cleared clip from one that was
  // never set.
  sound.Play("tipclick");
  test::LogCapture log;
  sound.Play("no such sound");
  sound.Play("");
  EXPECT_EQ(sound.AudioSource()->Clip(), nullptr);
  EXPECT_FLOAT_EQ(sound.AudioSource()->Volume(), 0.0f);
  EXPECT_FALSE(sound.AudioSource()->IsPlaying()) << "the earlier sound was replaced by silence";
  EXPECT_EQ(sound.AudioSource()->StartedClips(), Started{"tipclick"});
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SoundManagerTest, ASecondSoundReplacesTheFirst) {
  SoundManager& sound = Create();
  sound.Play("error");
  sound.Play("tipclick");
  EXPECT_TRUE(sound.AudioSource()->IsPlaying());
  EXPECT_EQ(sound.AudioSource()->Clip()->Name(), "tipclick");
}

TEST_F(SoundManagerTest, AWrongDigitWithVibrationOffOnlySounds) {
  SoundManager& sound = Create();
  Store(Constant::Setting_Vibrate, "False");
  sound.Play("error");
  sound.Vibrate();
  EXPECT_EQ(sound.AudioSource()->StartedClips(), Started{"error"});
  EXPECT_EQ(sound.Haptics().RequestCount(), 0);
  // The same manager reacts on its next call, so the setting is read at each Vibrate and not kept
  // from creation.
  sudoku::PlayerManager::GetInstance()->SetIsOpen(Constant::Setting_Vibrate, true);
  sound.Vibrate();
  EXPECT_EQ(sound.Haptics().RequestCount(), 1);
}

TEST_F(SoundManagerTest, WithoutAManagerAStandInPlaysNothing) {
  SoundManager* standIn = SoundManager::GetInstance();
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->AudioSource(), nullptr);
  standIn->Play("error");
  standIn->Vibrate();
  EXPECT_EQ(standIn->Haptics().RequestCount(), 1);

  test::LogCapture log;
  SoundManager& real = Create();
  EXPECT_EQ(SoundManager::GetInstance(), &real) << "the real manager takes over";
  EXPECT_TRUE(log.Errors().empty());
}

// A component that asks for the sound manager while it is being created.
class AsksForSound : public engine::Component {
 public:
  AsksForSound() { found = SoundManager::GetInstance(); }
  SoundManager* found = nullptr;
};

TEST_F(SoundManagerTest, AStandInMadeDuringAnotherCreationBelongsToNoObject) {
  engine::GameObject& asker = scene->CreateObject("Asker");
  AsksForSound& component = asker.AddComponent<AsksForSound>();
  ASSERT_NE(component.found, nullptr);
  EXPECT_EQ(component.found->AudioSource(), nullptr);
  EXPECT_EQ(asker.GetComponent<engine::AudioPlayer>(), nullptr);
}

TEST_F(SoundManagerTest, AudioResourcesAreFoundUnderSound) {
  sudoku::ResManager& res = *sudoku::ResManager::GetInstance();
  auto clip = res.LoadAudio("Sound/error");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "error");
  EXPECT_EQ(res.LoadAudio("Sound/nothing"), nullptr);
  test::LogCapture log;
  // From the assets root this path leads back to the clip loaded above, so the null result comes
  // from the path's form and not from a missing file.
  EXPECT_EQ(res.LoadAudio("../assets/Sound/error"), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u) << "a path out of the assets is refused";
}

}  // namespace

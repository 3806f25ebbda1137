/*
 * Checks the order in which a scene's music plays: an opening clip and a welcome together, then a
 * quieter loop once the opening has ended. The music component asks a real audio controller for
 * its sources, and the tests read back the names of the clips playing at chosen moments. With
 * music off at the start, nothing plays, even if it is switched on before the loop's turn.
 */
#include "presentation/SoundMagnager.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "presentation/AudioController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace presentation {
namespace {

using engine::AudioSource;

class SoundMagnagerTest : public ::testing::Test {
 protected:
  static constexpr float kOpeningSeconds = 4.0f;

  // A scene with its audio controller (music stored as `musicOn`) and the music starter.
  AudioController& StartScene(bool musicOn) {
    engine.Preferences().SetInt("MusicStatus", musicOn ? 1 : 0);
    engine.Preferences().SetInt("SoundStatus", 1);
    auto& audio = engine.CreateObject("AudioController").AddComponent<AudioController>();
    auto& music = engine.CreateObject("Music").AddComponent<SoundMagnager>();
    // The clips are assigned before the step below, since the component uses them when it starts.
    music.BGStarting = engine::MakeAudioClip("BgStarting", kOpeningSeconds);
    music.WelcomeToBlackJack = engine::MakeAudioClip("Welcome", 1.5f);
    music.BGLoop = engine::MakeAudioClip("BgLoop", 8.0f);
    engine.Step(engine.FrameLength());  // both start
    return audio;
  }

  // Gives clip names in the order the sources are found, leaving out sources that are paused or
  // have stopped.
  static std::vector<std::string> Playing(const AudioController& audio) {
    std::vector<AudioSource*> sources;
    audio.GetGameObject().GetComponentsInChildren(sources, true);
    std::vector<std::string> names;
    for (const AudioSource* source : sources) {
      if (source->IsPlaying()) {
        names.push_back(source->Clip()->name);
      }
    }
    return names;
  }

  engine::Engine engine;
};

TEST_F(SoundMagnagerTest, TheOpeningAndTheWelcomePlayTogetherThenTheQuietLoop) {
  AudioController& audio = StartScene(true);
  EXPECT_EQ(Playing(audio), (std::vector<std::string>{"BgStarting", "Welcome"}));
  EXPECT_TRUE(audio.MusicsCreated.empty()) << "one-shot clips are not listed";
  // At 3.9 s the 1.5 s welcome has ended while the 4 s opening still plays. The 0.2 s below
  // crosses the 4 s mark, where the loop takes over.
  engine.Advance(kOpeningSeconds - 0.1);
  EXPECT_EQ(Playing(audio), std::vector<std::string>{"BgStarting"});
  engine.Advance(0.2);
  ASSERT_EQ(audio.MusicsCreated.size(), 1U);
  const AudioSource* loop = audio.MusicsCreated.front().Get();
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->Clip()->name, "BgLoop");
  EXPECT_TRUE(loop->Loop());
  EXPECT_FLOAT_EQ(loop->Volume(), SoundMagnager::kLoopVolume);
  EXPECT_EQ(Playing(audio), std::vector<std::string>{"BgLoop"});
}

TEST_F(SoundMagnagerTest, WithMusicOffNothingPlaysAndSwitchingItOnLaterStartsNoLoop) {
  AudioController& audio = StartScene(false);
  EXPECT_TRUE(Playing(audio).empty());
  engine.Advance(1.0);
  audio.ChangeMusicStatusTo(true);  // before the loop would have been due
  // Music came on at 1 s and the loop would have been due at 4 s. Running on to 9 s shows that it
  // does not start late either.
  engine.Advance(2.0 * kOpeningSeconds);
  EXPECT_TRUE(Playing(audio).empty());
  EXPECT_TRUE(audio.MusicsCreated.empty());
}

}  // namespace
}  // namespace presentation

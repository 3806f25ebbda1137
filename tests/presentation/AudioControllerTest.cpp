/*
 * Exercises the two audio switches and the sources the controller creates for clips. The switches
 * are read from stored preferences when the controller is added, and later changes go through its
 * status methods. Looping clips are listed by the controller and follow their own switch by
 * pausing and resuming. One-shot clips are not listed, so the tests find them by searching the
 * controller's object for sources.
 */
#include "presentation/AudioController.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace presentation {
namespace {

using engine::AudioSource;

class AudioControllerTest : public ::testing::Test {
 protected:
  AudioControllerTest() { engine.SetFrameLength(0.1); }

  // The controller wakes with the switches stored under "MusicStatus" and "SoundStatus";
  // none stored leaves both keys absent.
  AudioController& MakeController(std::optional<int> music, std::optional<int> sound) {
    // Preferences go in before the component is added, because the tests check the switches
    // straight afterwards without running a frame.
    if (music) {
      engine.Preferences().SetInt("MusicStatus", *music);
    }
    if (sound) {
      engine.Preferences().SetInt("SoundStatus", *sound);
    }
    return engine.CreateObject("AudioController").AddComponent<AudioController>();
  }

  // Searches the objects themselves rather than the controller's lists, so one-shot sources are
  // counted as well as loops.
  static std::vector<AudioSource*> SourcesOf(const AudioController& controller) {
    std::vector<AudioSource*> sources;
    controller.GetGameObject().GetComponentsInChildren(sources, true);
    return sources;
  }

  engine::Engine engine;
  engine::AudioClipRef loop = engine::MakeAudioClip("BgLoop", 3.0f);
  engine::AudioClipRef chime = engine::MakeAudioClip("Chime", 0.5f);
};

TEST_F(AudioControllerTest, TheSwitchesComeFromTheStoredSettingsOrAreBothOn) {
  // In the last case the sound key holds 0 but the music key is absent, and both switches still
  // come up on: without the music key, the stored sound value does not count.
  const struct {
    const char* what;
    std::optional<int> music;
    std::optional<int> sound;
    bool musicOn;
    bool soundOn;
  } cases[] = {
      {"nothing stored yet", std::nullopt, std::nullopt, true, true},
      {"music off, sound on", 0, 1, false, true},
      {"music on, sound off", 1, 0, true, false},
      {"only the sound key stored", std::nullopt, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one engine, so keys left by an earlier case would spoil those that need a
    // key to be absent.
    engine.Preferences().DeleteAll();
    const AudioController& controller = MakeController(c.music, c.sound);
    EXPECT_EQ(controller.MusicStatus, c.musicOn);
    EXPECT_EQ(controller.SoundStatus, c.soundOn);
  }
}

TEST_F(AudioControllerTest, MusicOffCreatesNoSourceAndSwitchingOnLaterPlaysNothing) {
  AudioController& controller = MakeController(0, 1);
  // One loop and one single-play clip, to show that the switch refuses both kinds.
  controller.CreateMusic(loop, 0.2f, true);
  controller.CreateMusic(chime, 1.0f, false);
  EXPECT_TRUE(SourcesOf(controller).empty());
  EXPECT_TRUE(controller.MusicsCreated.empty());
  controller.ChangeMusicStatusTo(true);
  EXPECT_TRUE(SourcesOf(controller).empty()) << "a refused clip is not played later";

  controller.CreateSound(chime, 1.0f, false);
  ASSERT_EQ(SourcesOf(controller).size(), 1U) << "sound effects have their own switch";
}

TEST_F(AudioControllerTest, ALoopingEffectPausesAndResumesWithItsSwitch) {
  AudioController& controller = MakeController(1, 1);
  controller.CreateSound(loop, 0.4f, true);
  ASSERT_EQ(controller.SoundsCreated.size(), 1U);
  AudioSource* source = controller.SoundsCreated.front().Get();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->Loop());
  EXPECT_FLOAT_EQ(source->Volume(), 0.4f);

  // Pausing keeps the source and its place in the list, which is why the same pointer can be
  // checked through the whole test.
  controller.ChangeSoundStatusTo(false);
  EXPECT_EQ(source->GetState(), AudioSource::State::Paused);
  controller.ChangeMusicStatusTo(false);
  controller.ChangeMusicStatusTo(true);
  EXPECT_EQ(source->GetState(), AudioSource::State::Paused) << "the music switch is not its own";
  controller.ChangeSoundStatusTo(true);
  EXPECT_TRUE(source->IsPlaying());
  // 10 s is more than three rounds of the 3 s clip.
  engine.Advance(10.0);
  EXPECT_EQ(controller.SoundsCreated.front().Get(), source) << "a loop stays";
}

TEST_F(AudioControllerTest, AOneShotSourceIsGoneOnceItsClipHasPlayed) {
  AudioController& controller = MakeController(1, 1);
  controller.CreateSound(loop, 1.0f, true);
  controller.CreateSound(chime, 1.0f, false);
  EXPECT_TRUE(controller.SoundsCreated.size() == 1U) << "only the loop is listed";
  ASSERT_EQ(SourcesOf(controller).size(), 2U);

  // The chime is not in the list, so this pauses the loop alone. At 0.45 s the 0.5 s chime is
  // still sounding; 0.1 s later it has ended and its source is gone.
  controller.ChangeSoundStatusTo(false);
  engine.Advance(0.45);
  ASSERT_EQ(SourcesOf(controller).size(), 2U) << "still playing; the switch leaves it alone";
  // The chime was created after the loop, so its source comes last.
  EXPECT_TRUE(SourcesOf(controller).back()->IsPlaying());
  engine.Advance(0.1);
  // Collected afresh, since an earlier list would still hold a pointer to the removed chime
  // source.
  const std::vector<AudioSource*> left = SourcesOf(controller);
  ASSERT_EQ(left.size(), 1U);
  EXPECT_EQ(left.front(), controller.SoundsCreated.front().Get());
}

}  // namespace
}  // namespace presentation

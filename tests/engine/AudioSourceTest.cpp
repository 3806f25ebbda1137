/*
 * Plays clips on an AudioSource inside a real Engine and compares what reaches the AudioOutput
 * with an expected list of lines. The engine owns the output, but the output writes into a vector
 * held by the fixture, so a test can read the record at any moment. Clip time passes only when a
 * test calls Advance or Step.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes down what it is told, as "Play Bell" lines.
class RecordingOutput final : public AudioOutput {
 public:
  explicit RecordingOutput(std::vector<std::string>& heard) : heard_(heard) {}
  void Play(const AudioSource& source) override { Note("Play", source); }
  void Pause(const AudioSource& source) override { Note("Pause", source); }
  void Stop(const AudioSource& source) override { Note("Stop", source); }
  void VolumeChanged(const AudioSource& /*source*/) override {}

 private:
  void Note(const char* what, const AudioSource& source) {
    // The clip is dereferenced, so a source must have one before anything is reported about it.
    // The test without a clip never gets here, because its Play reports nothing.
    heard_.push_back(std::string(what) + " " + source.Clip()->name);
  }
  std::vector<std::string>& heard_;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    engine_.SetAudio(std::make_unique<RecordingOutput>(heard_));
    engine_.SetFrameLength(0.1);
  }
  AudioSource& MakeSource(float length, bool loop) {
    auto& source = engine_.CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip(MakeAudioClip("Bell", length));
    source.SetLoop(loop);
    return source;
  }

  // Declared before the engine and so destroyed after it: the output keeps a reference to this
  // vector, and a source still playing reports a stop when its object goes.
  std::vector<std::string> heard_;
  Engine engine_;
};

TEST_F(AudioSourceTest, AOneShotClipStopsWhenItsLengthHasPlayedNotCountingAPause) {
  AudioSource& source = MakeSource(1.0f, false);
  source.Play();
  engine_.Advance(0.4);
  source.Pause();
  engine_.Advance(5.0);  // paused time does not count
  EXPECT_EQ(source.GetState(), AudioSource::State::Paused);
  source.Play();
  // 0.4 s before the pause and 0.5 s now make 0.9 s of a 1.0 s clip, so it still plays; the next
  // 0.2 s passes the end.
  engine_.Advance(0.5);
  EXPECT_TRUE(source.IsPlaying());
  engine_.Advance(0.2);
  EXPECT_EQ(source.GetState(), AudioSource::State::Stopped);
  EXPECT_EQ(heard_,
            (std::vector<std::string>{"Play Bell", "Pause Bell", "Play Bell", "Stop Bell"}));
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndEndsWithItsObject) {
  AudioSource& source = MakeSource(0.5f, true);
  source.Play();
  source.Play();  // already playing: nothing new is heard
  engine_.Advance(3.0);
  EXPECT_TRUE(source.IsPlaying());
  engine_.Destroy(source.GetGameObject());
  engine_.Step(0.1);
  EXPECT_EQ(heard_, (std::vector<std::string>{"Play Bell", "Stop Bell"}));
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlaysAndVolumeStaysInRange) {
  auto& source = engine_.CreateObject("mute").AddComponent<AudioSource>();
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  source.SetVolume(1.7f);
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
  source.SetVolume(-0.2f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
  EXPECT_TRUE(heard_.empty());
}

}  // namespace
}  // namespace engine

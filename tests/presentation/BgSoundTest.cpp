/*
 * Runs the background music component beside a real audio controller, once with music stored as on
 * and once as off, and checks the looping source that results or its absence.
 */
#include "presentation/BgSound.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "presentation/AudioController.h"

#include <gtest/gtest.h>

namespace presentation {
namespace {

TEST(BgSoundTest, PlaysItsClipAsLoopingMusicAtItsVolumeOnlyWhileMusicIsOn) {
  for (const bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn ? "music on" : "music off");
    engine::Engine engine;
    engine.Preferences().SetInt("MusicStatus", musicOn ? 1 : 0);
    auto& audio = engine.CreateObject("AudioController").AddComponent<AudioController>();
    auto& music = engine.CreateObject("Music").AddComponent<BgSound>();
    // Clip and volume are set after the component is added but before the first frame, so it must
    // not use them until it starts.
    music.Audio = engine::MakeAudioClip("BgLoop", 2.0f);
    music.SOundVol = 0.6f;
    // 10 s is five rounds of the 2 s clip, so a source that played once would be gone.
    engine.Advance(10.0);
    ASSERT_EQ(audio.MusicsCreated.size(), musicOn ? 1U : 0U);
    if (musicOn) {
      const engine::AudioSource& loop = *audio.MusicsCreated.front().Get();
      EXPECT_TRUE(loop.IsPlaying()) << "a loop outlasts its clip";
      EXPECT_TRUE(loop.Loop());
      EXPECT_FLOAT_EQ(loop.Volume(), 0.6f);
    }
  }
}

}  // namespace
}  // namespace presentation

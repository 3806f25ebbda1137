/*
 * Checks that the settings component carries the stored music and sound switches to its toggle and
 * the audio controller, and that pressing the toggle carries a change back to the store and to
 * looping sources. Each run opens a scene on a stored state, starts the settings in it, then
 * compares toggle, controller and store.
 */
#include "presentation/SoundSettings.h"

#include "SoundSettingsFixture.h"

namespace presentation {
namespace {

class SoundSettingsTest : public testing::SoundSettingsFixture {
 protected:
  SoundSettings& StartSettings() {
    engine::GameObject& object = Scene().CreateObject("SoundSettings");
    auto& settings = object.AddComponent<SoundSettings>();
    // The toggle is assigned before the frame runs, because the checks that follow expect that
    // frame to have set it.
    settings.AllSoundButton = MakeToggle("AllSoundButton", &object, [&settings](bool on) {
      settings.SetMusicStatusTo(on);
      settings.SetSoundStatusTo(on);
    });
    NextFrame();
    return settings;
  }
};

TEST_F(SoundSettingsTest, ItsStartShowsAndAppliesTheStoredSwitches) {
  // With music off and sound on the toggle shows on, yet the store stays {1, 0, 1}: showing the
  // state must not run the listener, which would store 1 for both.
  const struct {
    const char* what;
    testing::Stored stored;
    bool toggleOn;
    bool musicOn;
    bool soundOn;
    testing::Stored after;
  } cases[] = {
      {"a fresh store", {}, true, true, true, {1, 1, 1}},
      {"music off, sound on", {1, 0, 1}, true, false, true, {1, 0, 1}},
      {"both off", {1, 0, 0}, false, false, false, {1, 0, 0}},
      {"both on", {1, 1, 1}, true, true, true, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenScene(c.stored);
    const SoundSettings& settings = StartSettings();
    EXPECT_EQ(settings.AllSoundButton->IsOn(), c.toggleOn);
    EXPECT_EQ(Audio().MusicStatus, c.musicOn);
    EXPECT_EQ(Audio().SoundStatus, c.soundOn);
    EXPECT_EQ(Read(), c.after);
  }
}

TEST_F(SoundSettingsTest, TheToggleSwitchesAndStoresBothAndPausesTheLoopingSources) {
  OpenScene({1, 1, 1});
  const SoundSettings& settings = StartSettings();
  Audio().CreateMusic(loop, 0.2f, true);
  Audio().CreateSound(loop, 1.0f, true);
  ASSERT_TRUE(settings.AllSoundButton->Press());
  EXPECT_EQ(Read(), (testing::Stored{1, 0, 0}));
  EXPECT_EQ(Audio().MusicsCreated.front()->GetState(), engine::AudioSource::State::Paused);
  EXPECT_EQ(Audio().SoundsCreated.front()->GetState(), engine::AudioSource::State::Paused);
  ASSERT_TRUE(settings.AllSoundButton->Press());
  EXPECT_EQ(Read(), (testing::Stored{1, 1, 1}));
  EXPECT_TRUE(Audio().MusicsCreated.front()->IsPlaying());
  EXPECT_TRUE(Audio().SoundsCreated.front()->IsPlaying());
}

}  // namespace
}  // namespace presentation

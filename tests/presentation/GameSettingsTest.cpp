/*
 * Drives the settings popup with its two toggles, a real audio controller and stored preferences.
 * Starting the popup copies the stored switches to the buttons and the controller, then hides it.
 * Pressing a button takes the change through the popup to both the store and the playing sources.
 * The last test counts sources and advances time to check the popup's sound and its delayed hide.
 */
#include "presentation/GameSettings.h"

#include "SoundSettingsFixture.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"

#include <vector>

namespace presentation {
namespace {

class GameSettingsTest : public testing::SoundSettingsFixture {
 protected:
  static constexpr double kClipSeconds = 0.3;

  GameSettings& StartPopup() {
    engine::GameObject& object = Scene().CreateObject("GameSettings");
    // The clip moves nothing: its name lets the popup find it, and its length sets how long a
    // closing takes.
    engine::AnimationClip clip;
    clip.name = AnimatedPopup::kClipName;
    clip.length = kClipSeconds;
    object.AddComponent<engine::Animation>().AddClip(clip);
    auto& settings = object.AddComponent<GameSettings>();
    settings.PopupSOund = engine::MakeAudioClip("PopupSlide", 0.2f);
    // Buttons and sound are connected before the frame below, because the popup's start already
    // sets the buttons to the stored values. The callbacks keep a reference to the popup, so it
    // must outlive the buttons.
    settings.MusicButton =
        MakeToggle("MusicButton", &object, [&settings](bool on) { settings.SetMusicStatusTo(on); });
    settings.SoundButton =
        MakeToggle("SoundButton", &object, [&settings](bool on) { settings.SetSoundStatusTo(on); });
    NextFrame();
    return settings;
  }

  // Counts every source under the controller, listed or not, so a one-shot popup sound shows up as
  // an increase.
  std::size_t SourceCount() {
    std::vector<engine::AudioSource*> sources;
    Audio().GetGameObject().GetComponentsInChildren(sources, true);
    return sources.size();
  }
};

TEST_F(GameSettingsTest, ItsStartShowsAndAppliesTheStoredSwitchesAndHidesThePopup) {
  // The cases show the second stored number as the music switch and the third as the sound switch.
  // An empty store must end up filled with 1, 1, 1, so the start also writes the defaults.
  const struct {
    const char* what;
    testing::Stored stored;
    bool musicOn;
    bool soundOn;
    testing::Stored after;
  } cases[] = {
      {"a fresh store", {}, true, true, {1, 1, 1}},
      {"music off, sound on", {1, 0, 1}, false, true, {1, 0, 1}},
      {"music on, sound off", {1, 1, 0}, true, false, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenScene(c.stored);
    GameSettings& settings = StartPopup();
    EXPECT_EQ(settings.MusicButton->IsOn(), c.musicOn);
    EXPECT_EQ(settings.SoundButton->IsOn(), c.soundOn);
    EXPECT_EQ(Audio().MusicStatus, c.musicOn);
    EXPECT_EQ(Audio().SoundStatus, c.soundOn);
    EXPECT_EQ(Read(), c.after);
    EXPECT_FALSE(settings.IsOpen());
  }
}

TEST_F(GameSettingsTest, ALoopingEffectPausesAndPlaysAgainWithTheSoundToggle) {
  OpenScene({1, 1, 1});
  GameSettings& settings = StartPopup();
  // The start has hidden the popup, and the buttons sit beneath it, so it is opened before they
  // are pressed.
  settings.SetObjectStatusTo(true);
  Audio().CreateMusic(loop, 0.2f, true);
  Audio().CreateSound(loop, 1.0f, true);
  engine::AudioSource& effect = *Audio().SoundsCreated.front().Get();
  engine::AudioSource& music = *Audio().MusicsCreated.front().Get();

  // Each press flips the switch: sound goes 1 to 0 and back to 1, while the stored music value
  // stays as it was.
  ASSERT_TRUE(settings.SoundButton->Press());
  EXPECT_EQ(Read(), (testing::Stored{1, 1, 0}));
  EXPECT_EQ(effect.GetState(), engine::AudioSource::State::Paused);
  EXPECT_TRUE(music.IsPlaying()) << "the music has its own switch";
  ASSERT_TRUE(settings.SoundButton->Press());
  EXPECT_EQ(Read(), (testing::Stored{1, 1, 1}));
  EXPECT_TRUE(effect.IsPlaying());

  ASSERT_TRUE(settings.MusicButton->Press());
  EXPECT_EQ(Read(), (testing::Stored{1, 0, 1}));
  EXPECT_EQ(music.GetState(), engine::AudioSource::State::Paused);
}

TEST_F(GameSettingsTest, OpeningAndClosingPlayTheSoundAndRunTheClip) {
  OpenScene({1, 1, 1});
  GameSettings& settings = StartPopup();
  const std::size_t before = SourceCount();
  settings.SetObjectStatusTo(true);
  EXPECT_TRUE(settings.IsOpen());
  EXPECT_EQ(SourceCount(), before + 1) << "the popup's sound";
  settings.SetObjectStatusTo(false);
  Scene().Advance(kClipSeconds - 0.1);
  EXPECT_TRUE(settings.IsOpen()) << "the clip runs back first";
  // Counted again here because 0.2 s have passed, and the 0.2 s sounds from before may have ended
  // in the meantime.
  const std::size_t sounding = SourceCount();
  settings.SetObjectStatusTo(false);  // a second closing during the first
  EXPECT_EQ(SourceCount(), sounding + 1) << "it plays the sound again";
  // This is 0.45 s after the first closing, past its 0.3 s, but 0.25 s into the second. Staying
  // open shows that the first hide was dropped; 0.1 s more completes the second.
  Scene().Advance(kClipSeconds - 0.05);
  EXPECT_TRUE(settings.IsOpen()) << "the second closing runs the whole clip back";
  Scene().Advance(0.1);
  EXPECT_FALSE(settings.IsOpen());
}

}  // namespace
}  // namespace presentation

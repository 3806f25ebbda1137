/*
 * Gives a scene its audio controller, its background music and a settings popup with the button
 * that opens it. The chosen music also decides the popup's contents, as the table's music brings
 * one more toggle. Toggles and buttons reach the popup through weak handles, so a press after the
 * popup is gone does nothing.
 */
#include "scenes/SceneSound.h"

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "presentation/AudioController.h"
#include "presentation/BgSound.h"
#include "presentation/GameSettings.h"
#include "presentation/SoundMagnager.h"
#include "scenes/PopupWiring.h"
#include "scenes/SceneWiring.h"

#include <string>

namespace scenes {
namespace {

using presentation::GameSettings;

// Canvas units: the reference screen is 800 x 480, measured from its bottom centre.
constexpr engine::Vector3 kPopupPoint{0.0f, 240.0f, 0.0f};
constexpr const char* kSettingsLabel = "Settings";
constexpr int kSettingsButtonRow = 0;  // the top of the top-right column
constexpr double kPopupSeconds = 0.3;
// The popup is 260 units high, so its lower edge lies at -130 from its middle; a 44-unit button
// centred at -100 ends at -122, still inside the frame.
constexpr float kCloseY = -100.0f;  // canvas units, under the last toggle

void BuildMusic(engine::Engine& engine, SceneMusic music) {
  engine::GameObject& object = engine.CreateObject("BackgroundMusic");
  // Only the table's music needs a manager with three clips; the lobby's single loop goes to a
  // simpler component, under the same object name.
  if (music == SceneMusic::TableWelcome) {
    auto& manager = object.AddComponent<presentation::SoundMagnager>();
    manager.BGStarting = engine::MakeAudioClip("BgStartingMusic", 4.0f);
    manager.WelcomeToBlackJack = engine::MakeAudioClip("WelcomeToBlackJack", 1.5f);
    manager.BGLoop = engine::MakeAudioClip("BgLoop", 8.0f);
  } else {
    object.AddComponent<presentation::BgSound>().Audio = engine::MakeAudioClip("BgLoop", 8.0f);
  }
}

engine::AnimationClip GrowClip() {
  engine::AnimationClip clip;
  // The clip takes its name from the popup class, so that the popup can find it by that name; a
  // name typed here could drift from it.
  clip.name = presentation::AnimatedPopup::kClipName;
  clip.length = kPopupSeconds;
  // Only x and y grow from nothing; z stays 1 throughout.
  clip.tracks.push_back({engine::AnimatedProperty::LocalScale,
                         {{0.0, {0.0f, 0.0f, 1.0f}}, {kPopupSeconds, {1.0f, 1.0f, 1.0f}}}});
  return clip;
}

// A toggle with its label; its changes reach the popup's operation while the popup exists.
engine::Toggle& MakeSwitch(engine::Engine& engine, const char* name, const char* label, float y,
                           GameSettings& settings, void (GameSettings::*operation)(bool)) {
  // A child of the popup, so y counts from the popup's middle and the toggle is hidden and scaled
  // together with it.
  engine::GameObject& object = engine.CreateObject(name, &settings.GetGameObject());
  // The toggle's label is drawn beside its box, so the box stands left of the middle.
  object.GetTransform().SetLocalPosition({-40.0f, y, 0.0f});
  object.AddComponent<engine::Text>().SetText(label);
  auto& toggle = object.AddComponent<engine::Toggle>();
  // The member pointer is captured beside the handle, which lets one helper serve every switch:
  // the toggle's new state is passed straight to the chosen operation.
  toggle.AddListener([handle = engine::Weak<GameSettings>(settings), operation](bool on) {
    if (GameSettings* live = handle.Get(); live != nullptr) {
      (live->*operation)(on);
    }
  });
  return toggle;
}

// Built active: the popup hides itself when it starts, after applying the stored switches.
void BuildSettingsPopup(engine::Engine& engine, engine::GameObject& canvas, bool atTable) {
  engine::GameObject& object = engine.CreateObject("GameSettings", &canvas);
  object.GetTransform().SetLocalPosition(kPopupPoint);
  object.AddComponent<engine::Image>().SetSprite(engine::MakeSprite("PopupFrame", 320, 260));
  object.AddComponent<engine::Animation>().AddClip(GrowClip());
  // Must exist before the switches are made, as they take it both as their parent and as the
  // target of their changes.
  auto& settings = object.AddComponent<GameSettings>();
  // The sound is given the same 0.3 s as the growing clip.
  settings.PopupSOund = engine::MakeAudioClip("PopupSlide", static_cast<float>(kPopupSeconds));
  settings.MusicButton =
      MakeSwitch(engine, "MusicButton", "Music", 40.0f, settings, &GameSettings::SetMusicStatusTo);
  settings.SoundButton =
      MakeSwitch(engine, "SoundButton", "Sound", -10.0f, settings, &GameSettings::SetSoundStatusTo);
  // In the lobby FastPlayButton stays unassigned and the place at -50 is left empty, so code using
  // the handle has to allow for that.
  if (atTable) {
    settings.FastPlayButton = MakeSwitch(engine, "FastPlayButton", "Fast play", -50.0f, settings,
                                         &GameSettings::SetFastPlayTo);
  }
  MakeMenuButton(engine, "CloseSettingsButton", "Close", &object, {0.0f, kCloseY, 0.0f})
      .AddListener(SettingStatusOf(settings, false));
  // Hung on the canvas and not on the popup: as a child it would vanish with the hidden popup and
  // nothing could open it again. Row 0 puts it at y 418, and each further row lies 46 lower.
  engine::Button& open = MakeMenuButton(engine, "SettingsButton", kSettingsLabel, &canvas,
                                        TopRightPoint(kSettingsLabel, kSettingsButtonRow));
  open.AddListener(SettingStatusOf(settings, true));
}

}  // namespace

void BuildSceneSound(engine::Engine& engine, engine::GameObject& canvas, SceneMusic music) {
  engine.CreateObject("AudioController").AddComponent<presentation::AudioController>();
  BuildMusic(engine, music);
  // The welcome music stands for being at a table, so a new SceneMusic value would get the popup
  // without the fast-play toggle unless this test is widened.
  BuildSettingsPopup(engine, canvas, music == SceneMusic::TableWelcome);
}

}  // namespace scenes

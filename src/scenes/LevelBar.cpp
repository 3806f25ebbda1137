/*
 * Builds the level bar and its popup as two separate branches of the canvas: the bar's parts hang
 * on an object that stands at the caller's point, while the popup stays mid-screen wherever the
 * bar goes. GameLevelUI ties them together through its links to the fill, the text and the popup's
 * alert.
 */
#include "scenes/LevelBar.h"

#include "engine/AudioClip.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/GameLevelUI.h"
#include "lobby/LevelUpAlert.h"
#include "scenes/SceneWiring.h"

namespace scenes {
namespace {

// Canvas units.
constexpr engine::Vector3 kLevelTextPoint{-75.0f, 0.0f, 0.0f};  // left of the bar
// Centred on its object, the bar reaches 60 units to each side, so the text's point at -75 lies 15
// units beyond its left end.
constexpr float kLevelBarWidth = 120.0f;
constexpr float kLevelBarHeight = 14.0f;
constexpr double kPopupGrowSeconds = 0.5;
constexpr float kLevelUpSoundSeconds = 1.0f;

lobby::LevelUpAlert& BuildLevelUpPopup(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& popup = MakePicture(engine, "LevelUpAlert", "PopupFrame", &canvas,
                                          kScreenMiddle, kSmallPopupWidth, kSmallPopupHeight)
                                  .GetGameObject();
  MakeLabel(engine, "Title", "Level up!", &popup, {});
  // The clip is named by the alert's own constant, so the two cannot drift apart.
  popup.AddComponent<engine::Animation>().AddClip(
      GrowClip(lobby::LevelUpAlert::kClipName, kPopupGrowSeconds));
  auto& alert = popup.AddComponent<lobby::LevelUpAlert>();
  alert.LevelUpSOund = engine::MakeAudioClip("LevelUp", kLevelUpSoundSeconds);
  return alert;
}

}  // namespace

engine::AnimationClip GrowClip(std::string_view name, double seconds) {
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = seconds;
  // The last key falls exactly at the clip's length, so the growth ends at full size; z stays 1
  // throughout.
  clip.tracks.push_back({engine::AnimatedProperty::LocalScale,
                         {{0.0, {0.0f, 0.0f, 1.0f}}, {seconds, {1.0f, 1.0f, 1.0f}}}});
  return clip;
}

lobby::GameLevelUI& BuildLevelBar(engine::Engine& engine, engine::GameObject& canvas,
                                  engine::Vector3 where) {
  engine::GameObject& object = engine.CreateObject("PlayerLevel", &canvas);
  object.GetTransform().SetLocalPosition(where);
  auto& level = object.AddComponent<lobby::GameLevelUI>();
  MakePicture(engine, "LoadBarBack", "ProgressBg", &object, {}, kLevelBarWidth, kLevelBarHeight);
  level.LoadBar =
      MakePicture(engine, "LoadBar", "ProgressImg", &object, {}, kLevelBarWidth, kLevelBarHeight);
  level.LevelText = MakeLabel(engine, "LevelText", "1", &object, kLevelTextPoint);
  level.LevelUp = BuildLevelUpPopup(engine, canvas);
  return level;
}

}  // namespace scenes

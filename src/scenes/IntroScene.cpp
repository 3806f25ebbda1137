/*
 * Builds the intro as a tree of objects under one canvas, then hands lobby::MainIntro the name of
 * the scene to follow and the two pictures of the bar. Nothing here runs the wait or moves the
 * bar; that is left to the component.
 */
#include "scenes/IntroScene.h"

#include "core/SceneNames.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "lobby/MainIntro.h"
#include "scenes/LogoScene.h"
#include "scenes/SceneWiring.h"

namespace scenes {
namespace {

// Canvas units: the background fills the reference screen, the title stands above the
// felt's lettering in the middle and the bar near the bottom edge.
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 480.0f;
constexpr engine::Vector3 kTitlePoint{0.0f, 360.0f, 0.0f};
constexpr float kTitleFontSize = 48.0f;
constexpr engine::Vector3 kBarPoint{0.0f, 90.0f, 0.0f};
constexpr float kBarWidth = 400.0f;
constexpr float kBarHeight = 24.0f;

}  // namespace

void BuildIntroScene(engine::Engine& engine) {
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  MakePicture(engine, "IntroBackground", "IntroBackground", &canvas, kScreenMiddle, kScreenWidth,
              kScreenHeight);
  MakeLabel(engine, "Title", "Blackjack", &canvas, kTitlePoint, kTitleFontSize);
  // Both bar pictures are children of this object with no offset of their own, so kBarPoint alone
  // moves the whole bar.
  engine::GameObject& introObject = engine.CreateObject("MainIntro", &canvas);
  introObject.GetTransform().SetLocalPosition(kBarPoint);
  auto& intro = introObject.AddComponent<lobby::MainIntro>();
  intro.SceneName = core::SceneNames::kLogoScene;
  // The background is made before the fill, at the same place and size, so the fill is drawn over
  // it.
  intro.ProgressBg =
      MakePicture(engine, "ProgressBg", "ProgressBg", &introObject, {}, kBarWidth, kBarHeight);
  intro.ProgressImg =
      MakePicture(engine, "ProgressImg", "ProgressImg", &introObject, {}, kBarWidth, kBarHeight);
}

void RegisterIntroScene(engine::Engine& engine) {
  engine.RegisterScene(core::SceneNames::kIntroScene, BuildIntroScene);
}

}  // namespace scenes

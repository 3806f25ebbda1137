#include "scenes/IntroScene.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "lobby/MainIntro.h"
#include "scenes/LogoScene.h"

namespace scenes {
namespace {

engine::Image& MakeImage(engine::Engine& engine, const char* name, engine::GameObject& parent) {
  auto& image = engine.CreateObject(name, &parent).AddComponent<engine::Image>();
  image.SetSprite(engine::MakeSprite(name));
  return image;
}

}  // namespace

void BuildIntroScene(engine::Engine& engine) {
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  MakeImage(engine, "IntroBackground", canvas);
  engine::GameObject& introObject = engine.CreateObject("MainIntro", &canvas);
  auto& intro = introObject.AddComponent<lobby::MainIntro>();
  intro.SceneName = kLogoScene;
  intro.ProgressBg = MakeImage(engine, "ProgressBg", introObject);
  intro.ProgressImg = MakeImage(engine, "ProgressImg", introObject);
}

void RegisterIntroScene(engine::Engine& engine) {
  engine.RegisterScene(kIntroScene, BuildIntroScene);
}

}  // namespace scenes

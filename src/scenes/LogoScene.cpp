#include "scenes/LogoScene.h"

#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "lobby/LogoSceneManager.h"

namespace scenes {
namespace {

constexpr const char* kLogoClip = "Logo";

engine::AnimationClip LogoClip(lobby::LogoSceneManager& manager) {
  engine::AnimationClip clip;
  clip.name = kLogoClip;
  clip.length = kLogoShownFor;
  clip.tracks.push_back({engine::AnimatedProperty::LocalScale,
                         {{0.0, {0.5f, 0.5f, 1.0f}}, {0.5, {1.0f, 1.0f, 1.0f}}}});
  clip.events.push_back({kLogoShownFor, [next = engine::Weak<lobby::LogoSceneManager>(manager)] {
                           if (lobby::LogoSceneManager* live = next.Get(); live != nullptr) {
                             live->GoToNextScene();
                           }
                         }});
  return clip;
}

}  // namespace

void BuildLogoScene(engine::Engine& engine) {
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& logo = engine.CreateObject("Logo", &canvas);
  logo.AddComponent<engine::Image>().SetSprite(engine::MakeSprite("Logo"));
  auto& manager = logo.AddComponent<lobby::LogoSceneManager>();
  auto& animation = logo.AddComponent<engine::Animation>();
  animation.AddClip(LogoClip(manager));
  animation.Play(kLogoClip);
}

void RegisterLogoScene(engine::Engine& engine) { engine.RegisterScene(kLogoScene, BuildLogoScene); }

}  // namespace scenes

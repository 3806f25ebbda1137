/*
 * Builds a scene that runs itself: one picture on a canvas, with a manager and an animation on the
 * same object. The clip does two jobs, scaling the picture up and, through an event at its end,
 * telling the manager to go to the next scene, so playing it is what moves the game on.
 */
#include "scenes/LogoScene.h"

#include "core/SceneNames.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "lobby/LogoSceneManager.h"
#include "scenes/SceneWiring.h"

namespace scenes {
namespace {

constexpr const char* kLogoClip = "Logo";

engine::AnimationClip LogoClip(lobby::LogoSceneManager& manager) {
  engine::AnimationClip clip;
  clip.name = kLogoClip;
  clip.length = kLogoShownFor;
  // From half size, 240 x 120 units, to the full 480 x 240 at 0.5 s; the remaining 1.5 s of the
  // clip have no keys.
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
  // The logo picture at its painted size (480 x 240 canvas units) in the middle.
  engine::GameObject& logo =
      MakePicture(engine, "Logo", "Logo", &canvas, kScreenMiddle, 480.0f, 240.0f).GetGameObject();
  // Added before the clip is made, because the clip's end event needs a handle to it.
  auto& manager = logo.AddComponent<lobby::LogoSceneManager>();
  auto& animation = logo.AddComponent<engine::Animation>();
  animation.AddClip(LogoClip(manager));
  animation.Play(kLogoClip);
}

void RegisterLogoScene(engine::Engine& engine) {
  engine.RegisterScene(core::SceneNames::kLogoScene, BuildLogoScene);
}

}  // namespace scenes

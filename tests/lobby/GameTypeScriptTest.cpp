/*
 * Tests that a component swaps the sprite of the Image on its own object according to the static
 * GameData::CurrentGameType. Each row builds a fresh engine with a one-object scene, after the
 * mode has been set, and runs one frame.
 */
#include "lobby/GameTypeScript.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

#include <gtest/gtest.h>

namespace lobby {
namespace {

TEST(GameTypeScriptTest, TheImageShowsTheChosenMode) {
  const engine::SpriteRef single = engine::MakeSprite("SinglePlayerMode");
  const engine::SpriteRef shared = engine::MakeSprite("MultiplayerMode");
  const engine::SpriteRef own = engine::MakeSprite("Designed");
  const struct {
    core::GameType mode;
    engine::SpriteRef shown;
  } cases[] = {
      {core::GameType::SinglePlayer, single},
      {core::GameType::Multiplayer, shared},
      {core::GameType::None, own},
  };
  for (const auto& row : cases) {
    core::GameData::ResetToInitialValues();
    core::GameData::CurrentGameType = row.mode;
    engine::Engine engine;
    engine::Image* image = nullptr;
    engine.RegisterScene("Mode", [&](engine::Engine& e) {
      engine::GameObject& object = e.CreateObject("Mode");
      image = &object.AddComponent<engine::Image>();
      // With GameType::None neither mode sprite applies, so this sprite must still be there after
      // the frame.
      image->SetSprite(own);
      auto& mode = object.AddComponent<GameTypeScript>();
      mode.SinglePlayer = single;
      mode.MultiPlayer = shared;
    });
    engine.LoadFirstScene("Mode");
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(image->GetSprite(), row.shown) << static_cast<int>(row.mode);
  }
  // The mode is static and outlives the engines, so it is reset for the tests that follow.
  core::GameData::ResetToInitialValues();
}

}  // namespace
}  // namespace lobby

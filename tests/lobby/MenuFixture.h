// An engine with the menu's scenes, the single-player table and a stand-in lobby registered,
// in-memory services (a device whose name is unknown, no network) and a fresh store and game
// state, for tests that open the menu and follow where it leads.
#pragma once

#include "core/GameData.h"
#include "core/SceneNames.h"
#include "engine/AppServices.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/MemoryDevice.h"
#include "engine/MemoryFileStore.h"
#include "engine/MemoryPictureSource.h"
#include "lobby/FbScript.h"
#include "scenes/IntroScene.h"
#include "scenes/LogoScene.h"
#include "scenes/SinglePlayerTableScene.h"
#include "scenes/StartScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace lobby::testing {

class MenuFixture : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 11;
  static constexpr const char* kLobbyMarker = "StandInLobby";

  MenuFixture() {
    core::GameData::ResetToInitialValues();
    FbScript::fbUserImg = nullptr;
    FbScript::fbUserName->clear();
    engine.SeedRandom(kSeed);
    engine::AppServices& services = engine::AppServices::Of(engine);
    auto ownDevice = std::make_unique<engine::MemoryDevice>();
    auto ownFiles = std::make_unique<engine::MemoryFileStore>();
    auto ownPictures = std::make_unique<engine::MemoryPictureSource>();
    device = ownDevice.get();
    files = ownFiles.get();
    pictures = ownPictures.get();
    services.SetDevice(std::move(ownDevice));
    services.SetFiles(std::move(ownFiles));
    services.SetPictures(std::move(ownPictures));
    scenes::RegisterIntroScene(engine);
    scenes::RegisterLogoScene(engine);
    scenes::RegisterStartScene(engine);
    scenes::RegisterSinglePlayerTable(engine);
    engine.RegisterScene(core::SceneNames::kLevelScene,
                         [](engine::Engine& e) { e.CreateObject(kLobbyMarker); });
  }

  // Presses the active button of that name; fails the test when there is none.
  void Press(std::string_view name) {
    engine::GameObject* object = engine.Find(name);
    ASSERT_NE(object, nullptr) << name;
    engine::Button* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->Press()) << name;
  }

  engine::Engine engine;
  engine::MemoryDevice* device = nullptr;           // owned by the engine's services
  engine::MemoryFileStore* files = nullptr;         // owned by the engine's services
  engine::MemoryPictureSource* pictures = nullptr;  // owned by the engine's services
};

}  // namespace lobby::testing

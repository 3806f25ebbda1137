/*
 * Checks the services that belong to an Engine: a device, files, pictures and remote settings,
 * reached through AppServices::Of. Tests install in-memory versions through the setters, which
 * take ownership, and read them back through the getters. The last two tests need no engine and
 * cover the web address check and the in-memory file store.
 */
#include "engine/AppServices.h"

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/MemoryDevice.h"
#include "engine/MemoryFileStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(AppServicesTest, OneSetOfServicesOutlivesSceneLoads) {
  Engine engine;
  engine.RegisterScene("A", [](Engine& e) { e.CreateObject("InA"); });
  engine.RegisterScene("B", [](Engine& e) { e.CreateObject("InB"); });
  engine.LoadFirstScene("A");
  AppServices& services = AppServices::Of(engine);
  auto device = std::make_unique<MemoryDevice>();
  device->SetName("Tablet");
  services.SetDevice(std::move(device));
  services.Files().WriteFile("kept.txt", "yes");

  engine.LoadScene("B");
  // LoadScene takes effect in a step, so the new scene's objects are looked for after one has run.
  engine.Step(0.1);

  ASSERT_NE(engine.Find("InB"), nullptr);
  EXPECT_EQ(&AppServices::Of(engine), &services);
  EXPECT_EQ(AppServices::Of(engine).GetDevice().Name(), "Tablet");
  EXPECT_EQ(AppServices::Of(engine).Files().ReadFile("kept.txt"), "yes");
}

TEST(AppServicesTest, AnEmptyServiceIsRefusedAndTheCurrentOneKept) {
  Engine engine;
  AppServices& services = AppServices::Of(engine);
  // A device is there before any is installed, so callers can use the reference without a check.
  Device& before = services.GetDevice();
  services.SetDevice(nullptr);
  services.SetFiles(nullptr);
  services.SetPictures(nullptr);
  EXPECT_EQ(&services.GetDevice(), &before);
  // Asking the store a question shows that a usable one is still in place after the null was
  // refused.
  EXPECT_FALSE(services.Files().Exists("anything"));
}

TEST(AppServicesTest, RemoteSettingsAnswerOnlyWhatTheProviderHolds) {
  Engine engine;
  AppServices& services = AppServices::Of(engine);
  EXPECT_FALSE(services.Remote().GetInt("AdCount").has_value());
  auto remote = std::make_unique<MemoryRemoteConfig>();
  remote->SetInt("AdCount", 5);
  services.SetRemote(std::move(remote));
  services.SetRemote(nullptr);  // refused: the installed provider stays
  EXPECT_EQ(services.Remote().GetInt("AdCount"), 5);
  // Names are matched by exact case.
  EXPECT_FALSE(services.Remote().GetInt("adcount").has_value());
}

TEST(AppServicesTest, OnlyHttpAndHttpsAreWebAddresses) {
  const struct {
    const char* address;
    bool web;
  } cases[] = {
      {"http://pics.test/a.png", true},
      {"HTTPS://pics.test/a.png", true},
      {"https://", false},
      {"ftp://pics.test/a.png", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"7", false},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(IsWebAddress(row.address), row.web) << row.address;
  }
}

TEST(AppServicesTest, MemoryFilesListInNameOrderWithPaths) {
  MemoryFileStore files;
  EXPECT_TRUE(files.WriteFile("b.png", "2"));
  EXPECT_TRUE(files.WriteFile("a.png", "1"));
  // Writing to a name already taken replaces its content, so two files are listed, not three.
  EXPECT_TRUE(files.WriteFile("a.png", "3"));
  EXPECT_FALSE(files.WriteFile("", "x"));
  const auto listed = files.ListFiles();
  ASSERT_EQ(listed.size(), 2U);
  EXPECT_EQ(listed[0].name, "a.png");
  EXPECT_EQ(listed[0].path, "memory:/a.png");
  EXPECT_EQ(files.ReadFile("a.png"), "3");
  EXPECT_TRUE(files.Delete("a.png"));
  // Deleting reports whether there was a file to remove, so the second call gives false.
  EXPECT_FALSE(files.Delete("a.png"));
  EXPECT_FALSE(files.ReadFile("a.png").has_value());
}

}  // namespace
}  // namespace engine

// The services of the app around the engine that the game's screens use: the data folder's
// files, picture downloads, the device and the operator's remote settings. One per engine, as a
// component on a root object that survives scene loads; the program installs the real services once
// before its first scene, and whatever was not installed is served from memory (tests, headless
// runs). Components borrow the services for one call and never keep them.
#pragma once

#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/FileStore.h"
#include "engine/PictureSource.h"
#include "engine/RemoteConfig.h"

#include <memory>
#include <string_view>

namespace engine {

class Engine;

class AppServices : public Component {
 public:
  static constexpr std::string_view kObjectName = "AppServices";

  // The engine's services, created with the in-memory ones on first use.
  static AppServices& Of(Engine& engine);

  AppServices();
  ~AppServices() override;

  FileStore& Files() { return *files_; }
  PictureSource& Pictures() { return *pictures_; }
  Device& GetDevice() { return *device_; }
  const RemoteConfig& Remote() const { return *remote_; }
  // A null service is refused (logged) and the current one kept.
  void SetFiles(std::unique_ptr<FileStore> files);
  void SetPictures(std::unique_ptr<PictureSource> pictures);
  void SetDevice(std::unique_ptr<Device> device);
  void SetRemote(std::unique_ptr<RemoteConfig> remote);

 private:
  std::unique_ptr<FileStore> files_;
  std::unique_ptr<PictureSource> pictures_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<RemoteConfig> remote_;
};

}  // namespace engine

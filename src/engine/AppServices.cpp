/*
 * Keeps the four services in owning pointers that are filled with in-memory versions at
 * construction, so the getters can dereference them before anything is installed. Each setter
 * hands its replacement to ReplaceService with the holder's name and a label for the service.
 */
#include "engine/AppServices.h"

#include "engine/Engine.h"
#include "engine/MemoryDevice.h"
#include "engine/MemoryFileStore.h"
#include "engine/MemoryPictureSource.h"
#include "engine/ReplaceService.h"

#include <string>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kHolder = "AppServices";

}  // namespace

AppServices& AppServices::Of(Engine& engine) {
  return engine.PersistentComponent<AppServices>(kObjectName);
}

AppServices::AppServices()
    : files_(std::make_unique<MemoryFileStore>()),
      pictures_(std::make_unique<MemoryPictureSource>()),
      device_(std::make_unique<MemoryDevice>()),
      remote_(std::make_unique<MemoryRemoteConfig>()) {}

AppServices::~AppServices() = default;

void AppServices::SetFiles(std::unique_ptr<FileStore> files) {
  // files_ owns the store, so a reference taken from Files() before a successful swap must not be
  // used after it.
  ReplaceService(files_, std::move(files), kHolder, "file store");
}

void AppServices::SetPictures(std::unique_ptr<PictureSource> pictures) {
  ReplaceService(pictures_, std::move(pictures), kHolder, "picture source");
}

void AppServices::SetDevice(std::unique_ptr<Device> device) {
  ReplaceService(device_, std::move(device), kHolder, "device");
}

void AppServices::SetRemote(std::unique_ptr<RemoteConfig> remote) {
  ReplaceService(remote_, std::move(remote), kHolder, "remote settings");
}

}  // namespace engine

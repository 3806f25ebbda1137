#include "engine/AppServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemoryDevice.h"
#include "engine/MemoryFileStore.h"
#include "engine/MemoryPictureSource.h"

#include <string>
#include <utility>

namespace engine {
namespace {

template <class Service>
void Replace(std::unique_ptr<Service>& current, std::unique_ptr<Service> replacement,
             std::string_view what) {
  if (replacement == nullptr) {
    Log().error("AppServices: refusing an empty {}; keeping the current one", what);
    return;
  }
  current = std::move(replacement);
}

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
  Replace(files_, std::move(files), "file store");
}

void AppServices::SetPictures(std::unique_ptr<PictureSource> pictures) {
  Replace(pictures_, std::move(pictures), "picture source");
}

void AppServices::SetDevice(std::unique_ptr<Device> device) {
  Replace(device_, std::move(device), "device");
}

void AppServices::SetRemote(std::unique_ptr<RemoteConfig> remote) {
  Replace(remote_, std::move(remote), "remote settings");
}

}  // namespace engine

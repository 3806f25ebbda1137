// A device that only remembers what it was asked: the device of tests and headless runs.
// Its name and network state are set by its user; it records opened pages, the screen's
// wake state and whether the app was asked to end. Owned by its user.
#pragma once

#include "engine/Device.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class MemoryDevice final : public Device {
 public:
  std::string Name() const override { return name_; }
  bool IsInternetReachable() const override { return internetReachable_; }
  NetworkConnection Connection() const override { return connection_; }
  void KeepScreenAwake(bool awake) override { screenAwake_ = awake; }
  bool OpenAddress(std::string_view address) override;
  void Quit() override { ++quitRequests_; }

  void SetName(std::string name) { name_ = std::move(name); }
  void SetInternetReachable(bool reachable) { internetReachable_ = reachable; }
  void SetConnection(NetworkConnection connection) { connection_ = connection; }
  bool ScreenKeptAwake() const { return screenAwake_; }
  const std::vector<std::string>& OpenedAddresses() const { return opened_; }
  int QuitRequests() const { return quitRequests_; }

 private:
  std::string name_{kUnknownName};
  bool internetReachable_ = false;
  NetworkConnection connection_ = NetworkConnection::LocalNetwork;  // headless phones share a room
  bool screenAwake_ = false;
  std::vector<std::string> opened_;
  int quitRequests_ = 0;
};

}  // namespace engine

// The phone or computer the game runs on, as far as the game asks about it: its name, whether
// the internet can be reached, keeping the screen awake, opening a web page, and ending the
// app. Owned by the app's services; the program supplies the real device and the way it
// ends. Never throws and never ends the process itself in the middle of a frame.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// How the device reaches a network, as the local-network lobby asks before it creates or
// looks for rooms.
enum class NetworkConnection { None, MobileData, LocalNetwork };

class Device {
 public:
  // What a device that cannot tell its name answers.
  static constexpr std::string_view kUnknownName = "<unknown>";

  virtual ~Device() = default;

  virtual std::string Name() const = 0;
  // Whether any network other than the loopback one is up.
  virtual bool IsInternetReachable() const = 0;
  // A computer has no mobile data: any network up is a local one.
  virtual NetworkConnection Connection() const {
    return IsInternetReachable() ? NetworkConnection::LocalNetwork : NetworkConnection::None;
  }
  virtual void KeepScreenAwake(bool awake) = 0;
  // Opens an http or https page in the browser; false (logged) for anything else.
  virtual bool OpenAddress(std::string_view address) = 0;
  // Asks the program to end once the current frame is over.
  virtual void Quit() = 0;

 protected:
  Device() = default;
  Device(const Device&) = default;
  Device& operator=(const Device&) = default;
};

// Whether the address is an http or https one, the only kinds the game opens or fetches.
bool IsWebAddress(std::string_view address);

}  // namespace engine

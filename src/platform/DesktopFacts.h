// What the game tells about the computer it runs on where a message needs it (the feedback
// e-mail): an identifier of this installation, the platform, the computer's model and the
// operating system. A plain record filled once at start-up. The identifier is a random one of
// the game's own, kept in the data folder, so nothing the system treats as private (its
// machine id, a hardware serial) ever leaves the computer.
#pragma once

#include <string>

namespace platform {

class DataFolder;

struct DesktopFacts {
  static constexpr const char* kInstallationIdFile = "installation-id";
  static constexpr const char* kUnknown = "unknown";

  std::string uniqueIdentifier = kUnknown;  // 32 hexadecimal digits once gathered
  std::string platformName = kUnknown;      // "Linux"
  std::string model = kUnknown;             // the vendor's product name, when readable
  std::string operatingSystem = kUnknown;   // kernel name, release and machine

  // Reads the installation's identifier from `folder`, creating it on first use, and the
  // system's own facts; whatever cannot be found stays kUnknown (logged).
  static DesktopFacts Gather(DataFolder& folder);
};

}  // namespace platform

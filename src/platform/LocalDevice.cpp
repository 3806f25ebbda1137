#include "platform/LocalDevice.h"

#include "engine/Log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {
namespace {

bool IsUsableInterface(const ifaddrs& entry) {
  if (entry.ifa_addr == nullptr) {
    return false;
  }
  const int family = entry.ifa_addr->sa_family;
  const unsigned flags = entry.ifa_flags;
  return (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
         (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
}

bool IsMailAddress(std::string_view address) {
  constexpr std::string_view kScheme = "mailto:";
  return address.size() > kScheme.size() &&
         std::equal(kScheme.begin(), kScheme.end(), address.begin(), [](char lower, char given) {
           return std::tolower(static_cast<unsigned char>(given)) == lower;
         });
}

// Spaces and control characters have no place in an escaped address; refusing them keeps a
// raw text from passing as one (a line break could add a mail header).
bool HasOnlyVisibleCharacters(std::string_view address) {
  return std::all_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7F;
  });
}

}  // namespace

LocalDevice::LocalDevice(std::function<void()> quit) : quit_(std::move(quit)) {}

std::string LocalDevice::Name() const {
  std::array<char, HOST_NAME_MAX + 1> name{};
  if (::gethostname(name.data(), name.size() - 1) != 0 || name.front() == '\0') {
    return std::string(kUnknownName);
  }
  return name.data();
}

bool LocalDevice::IsInternetReachable() const {
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) {
    engine::Log().warn("cannot list the network interfaces: {}", std::strerror(errno));
    return false;
  }
  bool reachable = false;
  for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable; entry = entry->ifa_next) {
    reachable = IsUsableInterface(*entry);
  }
  ::freeifaddrs(interfaces);
  return reachable;
}

bool LocalDevice::OpenAddress(std::string_view address) {
  if (!engine::IsWebAddress(address)) {
    engine::Log().warn("not opening \"{}\": only http and https pages are opened", address);
    return false;
  }
  return OpenInDesktop(address);
}

bool LocalDevice::OpenInDesktop(std::string_view address) {
  if (!engine::IsWebAddress(address) && !IsMailAddress(address)) {
    engine::Log().warn("not opening \"{}\": only http, https and mailto addresses are opened",
                       address);
    return false;
  }
  if (!HasOnlyVisibleCharacters(address)) {
    engine::Log().warn("not opening an address with spaces or control characters");
    return false;
  }
  return StartOpener(address);
}

bool LocalDevice::StartOpener(std::string_view address) {
  std::string opener = "xdg-open";
  std::string target(address);
  std::array<char*, 3> arguments{opener.data(), target.data(), nullptr};
  pid_t child = 0;
  // The address is one argument to the opener, never parsed by a shell.
  const int error =
      ::posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments.data(), environ);
  if (error != 0) {
    engine::Log().error("cannot open {}: {}", address, std::strerror(error));
    return false;
  }
  // Some openers stay until the browser closes; a thread of its own waits for this one, so
  // the frame goes on and no finished opener is left behind.
  std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
  return true;
}

void LocalDevice::Quit() {
  if (quit_) {
    quit_();
    return;
  }
  engine::Log().error("the program gave no way to end; staying open");
}

}  // namespace platform

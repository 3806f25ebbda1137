/*
 * Fills a DesktopFacts from three sources: the identifier file in the data folder, the product
 * name file under /sys, and uname. The platform, model and system fields start as the unknown text
 * and change only when their source answers, so one failed source does not spoil the others.
 */
#include "platform/DesktopFacts.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/DataFolder.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

namespace platform {
namespace {

constexpr std::size_t kIdentifierDigits = 32;
constexpr const char* kProductNameFile = "/sys/devices/virtual/dmi/id/product_name";

bool IsIdentifier(std::string_view text) {
  return text.size() == kIdentifierDigits && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

std::string NewIdentifier() {
  engine::Random random = engine::Random::FromOperatingSystem();
  std::string identifier;
  // Each 32-bit number gives eight digits, padded with zeros, so 32 / 8 = 4 rounds reach the
  // length IsIdentifier demands.
  for (std::size_t part = 0; part < kIdentifierDigits / 8; ++part) {
    identifier += fmt::format("{:08x}", random.NextUint32());
  }
  return identifier;
}

std::string InstallationIdentifier(DataFolder& folder) {
  const std::optional<std::string> kept = folder.ReadFile(DesktopFacts::kInstallationIdFile);
  // The whole content must be the identifier: a file with a newline at its end has 33 characters,
  // fails the check and is replaced by a new identifier.
  if (kept && IsIdentifier(*kept)) {
    return *kept;
  }
  std::string identifier = NewIdentifier();
  if (!folder.WriteFile(DesktopFacts::kInstallationIdFile, identifier)) {
    engine::Log().warn("the installation's identifier is for this run only");
  }
  return identifier;
}

std::string FirstLineOf(const char* path) {
  // A file that cannot be opened leaves `line` empty, which Gather takes as no answer.
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  // The cast matters because isspace is undefined for negative char values.
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())) != 0) {
    line.pop_back();
  }
  return line;
}

}  // namespace

DesktopFacts DesktopFacts::Gather(DataFolder& folder) {
  DesktopFacts facts;
  facts.uniqueIdentifier = InstallationIdentifier(folder);
  if (std::string product = FirstLineOf(kProductNameFile); !product.empty()) {
    facts.model = std::move(product);
  }
  utsname system{};
  if (::uname(&system) == 0) {
    facts.platformName = system.sysname;
    facts.operatingSystem = fmt::format("{} {} {}", system.sysname, system.release, system.machine);
  } else {
    engine::Log().warn("cannot tell the operating system (uname failed)");
  }
  return facts;
}

}  // namespace platform

/*
 * Records an address only if IsWebAddress accepts it; a refused one leaves the list unchanged.
 */
#include "engine/MemoryDevice.h"

#include "engine/Log.h"

namespace engine {

bool MemoryDevice::OpenAddress(std::string_view address) {
  if (!IsWebAddress(address)) {
    Log().warn("not opening \"{}\": only http and https pages are opened", address);
    return false;
  }
  opened_.emplace_back(address);
  return true;
}

}  // namespace engine

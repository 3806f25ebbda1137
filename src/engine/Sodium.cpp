/*
 * Runs sodium_init in the initialiser of a function-local static, so concurrent first callers wait
 * for it and later calls skip it.
 */
#include "engine/Sodium.h"

#include "engine/Log.h"

#include <sodium.h>

#include <cstdlib>

namespace engine {

void EnsureSodium() {
  static const bool ready = [] {
    if (sodium_init() < 0) {
      Log().critical("libsodium failed to initialise; no secure random numbers");
      std::abort();
    }
    return true;
  }();
  static_cast<void>(ready);
}

}  // namespace engine

// Installs a service in place of the current one. An empty replacement is logged and
// refused, so whoever holds the service always has a working one (the engine's and the
// screens' services start as in-memory or silent stand-ins).
#pragma once

#include "engine/Log.h"

#include <memory>
#include <string_view>
#include <utility>

namespace engine {

template <class Service>
void ReplaceService(std::unique_ptr<Service>& current, std::unique_ptr<Service> replacement,
                    std::string_view holder, std::string_view what) {
  if (replacement == nullptr) {
    Log().error("{}: refusing an empty {}; keeping the current one", holder, what);
    return;
  }
  current = std::move(replacement);
}

}  // namespace engine

// Sets or unsets one environment variable for a scope and puts the old value back after, for
// tests of folders found through the XDG variables.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace platform::testing {

class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = getenv(name)) {
      saved_ = old;
    }
    Apply(value);
  }
  ~EnvironmentOverride() { Apply(saved_); }
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) const {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace platform::testing

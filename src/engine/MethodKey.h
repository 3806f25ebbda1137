// The name of a scheduled operation: which member function of which component class.
// Scheduled calls are keyed by it so that cancelling a name cancels every pending call of
// that operation on that component, whatever the delay it was scheduled with.
#pragma once

#include "engine/Object.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace engine {

struct MethodKey {
  using Thunk = void (*)(Object& target, const MethodKey& key);
  using Bytes = std::array<unsigned char, 16>;

  Thunk thunk = nullptr;  // calls the member on its target; also tells the class apart
  Bytes bytes{};          // the member function pointer itself, or engine data for a thunk

  friend bool operator==(const MethodKey&, const MethodKey&) = default;
};

namespace detail {

template <class T>
void CallMember(Object& target, const MethodKey& key) {
  void (T::*method)() = nullptr;
  std::memcpy(&method, key.bytes.data(), sizeof method);
  (static_cast<T&>(target).*method)();
}

}  // namespace detail

template <class T>
MethodKey MakeMethodKey(void (T::*method)()) {
  static_assert(std::is_base_of_v<Object, T>, "only engine objects have scheduled calls");
  static_assert(sizeof method <= sizeof(MethodKey::Bytes), "member pointer does not fit");
  MethodKey key;
  key.thunk = &detail::CallMember<T>;
  std::memcpy(key.bytes.data(), &method, sizeof method);
  return key;
}

}  // namespace engine

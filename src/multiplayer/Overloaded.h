// Visits a record variant with one lambda per record type: `std::visit(Overloaded{...}, r)`.
#pragma once

namespace multiplayer {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace multiplayer

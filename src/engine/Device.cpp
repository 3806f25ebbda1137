/*
 * Tells by its prefix alone whether an address is an http or https one; what follows the scheme is
 * not examined.
 */
#include "engine/Device.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

bool IsWebAddress(std::string_view address) {
  constexpr std::array<std::string_view, 2> kSchemes{"http://", "https://"};
  return std::any_of(kSchemes.begin(), kSchemes.end(), [address](std::string_view scheme) {
    // Schemes are case-insensitive; something must follow the "//".
    return address.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), address.begin(), [](char lower, char given) {
             return std::tolower(static_cast<unsigned char>(given)) == lower;
           });
  });
}

}  // namespace engine

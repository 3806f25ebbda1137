// What a gift costs and when one may be sent: the sender pays the price once, the receiver
// gets nothing, and the relaying side refuses a gift the sender's announced balance cannot
// cover, or one between seats or of a number the table does not have, before any phone
// shows it.
#pragma once

#include <optional>
#include <string>

namespace social {

inline constexpr int kGiftPrice = 10;  // coins, paid by the sender
inline constexpr int kGiftCount = 5;   // gifts 0 to 4, pictures "Gift0" to "Gift4"

// Why the gift is refused, or none when it may be relayed.
std::optional<std::string> GiftRefusal(int senderSeat, int receiverSeat, int giftId, int giftCount,
                                       int senderBalance);

}  // namespace social

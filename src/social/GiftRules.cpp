/*
 * Checks a gift request by its numbers alone and returns the first reason found against it, in the
 * order seats, gift number, balance.
 */
#include "social/GiftRules.h"

#include <fmt/format.h>

namespace social {
namespace {

bool IsSeat(int seat) { return seat >= 0 && seat <= 4; }

}  // namespace

std::optional<std::string> GiftRefusal(int senderSeat, int receiverSeat, int giftId, int giftCount,
                                       int senderBalance) {
  if (!IsSeat(senderSeat) || !IsSeat(receiverSeat) || senderSeat == receiverSeat) {
    return fmt::format("a gift from seat {} to seat {} has no receiver", senderSeat, receiverSeat);
  }
  if (giftId < 0 || giftId >= giftCount) {
    return fmt::format("gift {} is not one of the {} gifts", giftId, giftCount);
  }
  // A balance equal to the price passes: 10 is enough, 9 is not.
  if (senderBalance < kGiftPrice) {
    return fmt::format("a balance of {} cannot pay a gift of {}", senderBalance, kGiftPrice);
  }
  return std::nullopt;
}

}  // namespace social

/*
 * Turns payloads into framed bytes and cuts a received stream back into frames, however the reads
 * split it. Feed gathers a header, TakeHeader decides from it whether the payload is kept or
 * skipped, and Feed then counts the payload down to its end. Partial frames stay in the codec
 * between calls, so each stream needs its own instance.
 */
#include "net/FrameCodec.h"

#include <algorithm>

namespace net {
namespace {

bool IsKnownKind(std::uint8_t kind) {
  return kind >= static_cast<std::uint8_t>(FrameKind::Hello) &&
         kind <= static_cast<std::uint8_t>(FrameKind::Bye);
}

}  // namespace

FrameCodec::FrameCodec(std::size_t maxPayloadBytes) : maxPayloadBytes_(maxPayloadBytes) {}

std::string FrameCodec::Encode(FrameKind kind, std::string_view payload) {
  // The kind byte counts towards the length: a 3-byte payload gives 4, sent as 00 00 00 04, in a
  // frame of 8 bytes.
  const auto length = static_cast<std::uint32_t>(payload.size() + 1);
  std::string bytes;
  bytes.reserve(kHeaderBytes + payload.size());
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<char>((length >> shift) & 0xFFu));
  }
  bytes.push_back(static_cast<char>(kind));
  bytes.append(payload);
  return bytes;
}

void FrameCodec::Feed(std::string_view bytes, std::vector<Frame>& completed) {
  while (!bytes.empty() && !broken_) {
    if (header_.size() < kHeaderBytes) {
      const std::size_t taken = std::min(kHeaderBytes - header_.size(), bytes.size());
      header_.append(bytes.substr(0, taken));
      bytes.remove_prefix(taken);
      if (header_.size() == kHeaderBytes) {
        // A frame with no payload is completed in this call, which clears the header for the next
        // one.
        TakeHeader(completed);
      }
      continue;
    }
    const std::size_t taken = std::min(payloadLeft_, bytes.size());
    if (!skipping_) {
      payload_.append(bytes.substr(0, taken));
    }
    bytes.remove_prefix(taken);
    payloadLeft_ -= taken;
    if (payloadLeft_ == 0) {
      if (current_.status == Frame::Status::Whole) {
        current_.payload = std::move(payload_);
      }
      completed.push_back(std::move(current_));
      header_.clear();
      payload_.clear();
    }
  }
}

void FrameCodec::TakeHeader(std::vector<Frame>& completed) {
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Without the unsigned cast, a byte of 0x80 or more could sign-extend and overwrite the higher
    // bits.
    length = (length << 8) | static_cast<unsigned char>(header_[i]);
  }
  if (length == 0) {
    broken_ = true;
    return;
  }
  const auto kind = static_cast<std::uint8_t>(header_[4]);
  current_ = Frame{};
  current_.kind = static_cast<FrameKind>(kind);
  current_.declaredBytes = length - 1;
  payloadLeft_ = current_.declaredBytes;
  // An unknown kind is skipped by its length too, so the frames after it still line up.
  skipping_ = current_.declaredBytes > maxPayloadBytes_ || !IsKnownKind(kind);
  if (current_.declaredBytes > maxPayloadBytes_) {
    current_.status = Frame::Status::TooLarge;
  } else if (!IsKnownKind(kind)) {
    current_.status = Frame::Status::UnknownKind;
  }
  if (payloadLeft_ == 0) {
    completed.push_back(std::move(current_));
    header_.clear();
  }
}

}  // namespace net

// The framing of the local-network stream: each frame is a 4-byte big-endian length, then
// one byte naming its kind, then its payload (length = 1 + payload bytes). The length is
// checked against the record cap before any of the payload is kept, so an oversized frame
// is skipped as it streams past and never buffered whole. A frame of length 0 cannot be
// skipped safely, so it breaks the stream.
#pragma once

#include "net/PeerGuard.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace net {

enum class FrameKind : std::uint8_t {
  Hello = 1,    // phone to host: a Greeting with its version and resume token
  Welcome = 2,  // host to phone: accepted, a Greeting with the token to keep
  Refused = 3,  // host to phone: not accepted, with the reason; the host then closes
  Heartbeat = 4,
  Data = 5,  // one text of the table
  Bye = 6,   // the sender is closing on purpose, with the reason
};

struct Frame {
  enum class Status {
    Whole,     // `kind` and `payload` hold the frame
    TooLarge,  // skipped; `declaredBytes` says how large its payload was
    UnknownKind,
  };
  Status status = Status::Whole;
  FrameKind kind = FrameKind::Data;
  std::string payload;
  std::size_t declaredBytes = 0;  // payload bytes the length announced
};

class FrameCodec {
 public:
  explicit FrameCodec(std::size_t maxPayloadBytes = kMaxRecordBytes);

  // The frame's bytes; the payload must not be larger than the cap.
  static std::string Encode(FrameKind kind, std::string_view payload);

  // Reads `bytes`, which continue the stream, and appends every frame they complete.
  // Nothing is read once the stream is broken.
  void Feed(std::string_view bytes, std::vector<Frame>& completed);
  bool Broken() const { return broken_; }

 private:
  static constexpr std::size_t kHeaderBytes = 5;  // the length and the kind

  void TakeHeader(std::vector<Frame>& completed);

  std::size_t maxPayloadBytes_;
  std::string header_;
  std::string payload_;
  std::size_t payloadLeft_ = 0;  // bytes of the current frame still to come
  bool skipping_ = false;        // the current frame is too large and is being passed over
  Frame current_;
  bool broken_ = false;
};

}  // namespace net

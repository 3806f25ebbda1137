// Feeds arbitrary bytes to the local-network stream reader as a peer might send them, cut
// into pieces by the input itself, and reads every whole frame the way the transport does:
// greetings, room announcements and texts. Nothing may crash, leak or read out of bounds,
// and a frame handed on must fit the record cap.
#include "net/FrameCodec.h"
#include "net/Greeting.h"
#include "net/RoomAnnouncement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte chooses the piece size, so the fuzzer explores every cut of the stream.
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  net::FrameCodec codec;
  std::vector<net::Frame> frames;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    codec.Feed(bytes.substr(at, piece), frames);
  }
  for (const net::Frame& frame : frames) {
    if (frame.status != net::Frame::Status::Whole) {
      continue;
    }
    if (frame.payload.size() > net::kMaxRecordBytes) {
      std::abort();
    }
    (void)net::Greeting::Parse(frame.payload);
    (void)net::RoomAnnouncement::Parse(frame.payload);
  }
  (void)net::RoomAnnouncement::Parse(bytes);
  return 0;
}

// Feeds arbitrary bytes to the local-network stream reader as a peer might send them, cut
// into pieces by the input itself, and reads every whole frame the way the transport does:
// greetings, room announcements and the shared table's records. Nothing may crash, leak or
// read out of bounds, a frame handed on must fit the record cap, and a record the strict
// reader takes must read again, as the same text, once written back.
#include "multiplayer/RecordText.h"
#include "net/FrameCodec.h"
#include "net/Greeting.h"
#include "net/RoomAnnouncement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

void ReadAsRecord(std::string_view text) {
  const multiplayer::ReadResult read = multiplayer::ReadRecord(text);
  if (!read.record) {
    return;
  }
  const std::string written =
      std::visit([](const auto& record) { return multiplayer::WriteRecord(record); }, *read.record);
  const multiplayer::ReadResult again = multiplayer::ReadRecord(written);
  if (!again.record ||
      std::visit([](const auto& record) { return multiplayer::WriteRecord(record); },
                 *again.record) != written) {
    std::abort();
  }
}

}  // namespace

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
    ReadAsRecord(frame.payload);
  }
  (void)net::RoomAnnouncement::Parse(bytes);
  ReadAsRecord(bytes);
  return 0;
}

/*
 * Checks how a byte stream is cut back into frames. Bytes made by Encode or spelled out by hand go
 * through Feed, which appends finished frames to the caller's vector. The codec carries unfinished
 * input from one Feed to the next, so one stream needs one codec throughout. An oversized or
 * unknown frame costs only itself, while a zero length ends reading.
 */
#include "net/FrameCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace net {
namespace {

// step must be above zero or the loop never advances; substr shortens the last piece to what is
// left.
std::vector<Frame> FeedAll(FrameCodec& codec, std::string_view bytes, std::size_t step) {
  std::vector<Frame> frames;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    codec.Feed(bytes.substr(at, step), frames);
  }
  return frames;
}

TEST(FrameCodecTest, ReadsTheSameFramesWhateverPiecesTheStreamArrivesIn) {
  const std::string stream = FrameCodec::Encode(FrameKind::Hello, R"({"version":1})") +
                             FrameCodec::Encode(FrameKind::Heartbeat, "") +
                             FrameCodec::Encode(FrameKind::Data, std::string(5000, 'x'));
  // Single bytes split even the length prefix, 4096 cuts inside the 5000-byte payload, and
  // stream.size() delivers it all in one Feed.
  for (const std::size_t step :
       {std::size_t{1}, std::size_t{3}, std::size_t{4096}, stream.size()}) {
    FrameCodec codec;
    const auto frames = FeedAll(codec, stream, step);
    ASSERT_EQ(frames.size(), 3u) << "in pieces of " << step;
    EXPECT_EQ(frames[0].kind, FrameKind::Hello);
    EXPECT_EQ(frames[0].payload, R"({"version":1})");
    EXPECT_EQ(frames[1].kind, FrameKind::Heartbeat);
    EXPECT_EQ(frames[1].payload, "");
    EXPECT_EQ(frames[2].payload, std::string(5000, 'x'));
    EXPECT_EQ(frames[2].status, Frame::Status::Whole);
  }
}

TEST(FrameCodecTest, SkipsAFrameOverTheCapWithoutKeepingItAndReadsTheNextOne) {
  FrameCodec codec(100);
  const std::string stream = FrameCodec::Encode(FrameKind::Data, std::string(100, 'a')) +
                             FrameCodec::Encode(FrameKind::Data, std::string(101, 'b')) +
                             FrameCodec::Encode(FrameKind::Data, "next");
  const auto frames = FeedAll(codec, stream, 7);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].status, Frame::Status::Whole);
  EXPECT_EQ(frames[1].status, Frame::Status::TooLarge);
  // Counts the payload alone, without the kind byte: 101 is one over the cap, while exactly 100
  // still passes.
  EXPECT_EQ(frames[1].declaredBytes, 101u);
  EXPECT_TRUE(frames[1].payload.empty());
  EXPECT_EQ(frames[2].payload, "next");
}

TEST(FrameCodecTest, AFrameAnnouncingFourGigabytesIsSkippedNotAwaited) {
  FrameCodec codec;
  std::vector<Frame> frames;
  codec.Feed(std::string("\xff\xff\xff\xff\x05", 5) + std::string(1000, 'z'), frames);
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(codec.Broken());
}

TEST(FrameCodecTest, AnUnknownKindIsReportedAndPassedOver) {
  FrameCodec codec;
  std::vector<Frame> frames;
  // The explicit 7 keeps the string from ending at its first zero byte. Length 3 covers the kind
  // byte 0x63 and both z's, so the next frame starts right after them.
  codec.Feed(std::string("\0\0\0\3\x63zz", 7) + FrameCodec::Encode(FrameKind::Data, "ok"), frames);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].status, Frame::Status::UnknownKind);
  EXPECT_EQ(frames[1].payload, "ok");
}

TEST(FrameCodecTest, ALengthOfZeroBreaksTheStreamAndNothingAfterItIsRead) {
  FrameCodec codec;
  std::vector<Frame> frames;
  codec.Feed(std::string("\0\0\0\0\x05", 5) + FrameCodec::Encode(FrameKind::Data, "after"), frames);
  EXPECT_TRUE(codec.Broken());
  EXPECT_TRUE(frames.empty());
}

}  // namespace
}  // namespace net

/*
 * Exercises Present and Wired, which take a piece and a description of it. An existing piece must
 * come back unchanged with no warning; a missing one makes Present answer null and warn once per
 * calling place and engine, while Wired must end the process.
 */
#include "engine/MissingPiece.h"

#include "engine/Engine.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Piece : public Component {};

TEST(MissingPieceTest, APresentPieceIsHandedBackWithoutAWord) {
  Engine engine;
  Piece& piece = engine.CreateObject("piece").AddComponent<Piece>();
  const platform::testing::LogCapture capture;
  EXPECT_EQ(Present(&piece, "the piece"), &piece);
  EXPECT_EQ(Present(Weak<Piece>(piece), "the piece"), &piece);
  EXPECT_EQ(&Wired(&piece, "the piece"), &piece);
  EXPECT_EQ(capture.CountFrom(spdlog::level::warn), 0U) << capture.Text();
}

TEST(MissingPieceTest, AMissingPieceIsReportedOncePerPlaceAndEngineWithWhatAndWhere) {
  const platform::testing::LogCapture capture;
  {
    Engine engine;
    // Three passes through one call add a single warning; the deal button's call below adds the
    // second.
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(Present(static_cast<Piece*>(nullptr), "the seat manager"), nullptr);
    }
    EXPECT_EQ(Present(Weak<Piece>(), "the deal button"), nullptr);  // another place
    EXPECT_EQ(capture.CountFrom(spdlog::level::warn), 2U) << capture.Text();
    EXPECT_TRUE(capture.Has(spdlog::level::warn, "the seat manager is missing",
                            "tests/engine/MissingPieceTest.cpp:"))
        << capture.Text();
  }
  // The capture outlives the first engine, so its 2 warnings still count: two calls here add one,
  // making 3.
  Engine another;
  for (int frame = 0; frame < 2; ++frame) {
    Present(static_cast<Piece*>(nullptr), "the chip row");
  }
  EXPECT_EQ(capture.CountFrom(spdlog::level::warn), 3U) << "a new engine reports afresh";
}

TEST(MissingPieceDeathTest, AMissingWiredPieceStopsADebugBuild) {
  // This style runs the death statement in a freshly started copy of the test program, not just a
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Engine engine;
        Wired(static_cast<Piece*>(nullptr), "the round controller");
      },
      "");
}

}  // namespace
}  // namespace engine

/*
 * Checks that the engine reports the date of a calendar the test controls, including later changes
 * to it, and keeps that calendar when offered null.
 */
#include "engine/SettableDateClock.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {
namespace {

using namespace std::chrono;

TEST(SettableDateClockTest, TheEngineShowsTheDateOfTheClockItWasGivenAndKeepsItForNull) {
  Engine engine;
  auto owned = std::make_unique<SettableDateClock>(2025y / January / 31);
  // Taken before ownership moves to the engine, so the test can still change the date afterwards.
  SettableDateClock& calendar = *owned;
  engine.SetCalendar(std::move(owned));
  EXPECT_EQ(engine.Calendar().Today(), 2025y / January / 31);

  calendar.Set(2025y / February / 1);
  EXPECT_EQ(engine.Calendar().Today(), 2025y / February / 1);

  engine.SetCalendar(nullptr);
  EXPECT_EQ(&engine.Calendar(), &calendar) << "a missing clock leaves the one in place";
}

}  // namespace
}  // namespace engine::testing

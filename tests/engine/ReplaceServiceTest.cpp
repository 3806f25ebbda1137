/*
 * Checks that offering the engine a null preference store, record log, audio output or calendar
 * logs an error and changes nothing, and that a non-null replacement takes over. The first test
 * goes through the engine's setters, the second calls the replacing function directly on a plain
 * int.
 */
#include "engine/ReplaceService.h"

#include "engine/Engine.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace engine {
namespace {

TEST(ReplaceServiceTest, TheEngineRefusesAndReportsAnEmptyServiceAndKeepsTheOneItHas) {
  Engine engine;
  engine.Preferences().SetInt("Kept", 7);
  const struct {
    const char* what;
    std::function<void()> installEmpty;
  } cases[] = {
      {"preference store", [&] { engine.SetPreferences(nullptr); }},
      {"record log", [&] { engine.SetRecords(nullptr); }},
      {"audio output", [&] { engine.SetAudio(nullptr); }},
      {"calendar", [&] { engine.SetCalendar(nullptr); }},
  };
  for (const auto& row : cases) {
    // Created anew for each row, so that an error logged for an earlier service cannot satisfy
    // this row's check.
    const platform::testing::LogCapture capture;
    row.installEmpty();
    EXPECT_TRUE(capture.Has(spdlog::level::err, "Engine", "refusing an empty", row.what))
        << capture.Text();
  }
  // The setters return nothing, so what the engine kept is read back through its accessors.
  EXPECT_EQ(engine.Preferences().GetInt("Kept"), 7) << "the same store, not a fresh one";
  EXPECT_EQ(engine.Records().Count(), 0U);
  EXPECT_TRUE(engine.Calendar().Today().ok());
}

TEST(ReplaceServiceTest, AServiceTakesThePlaceOfTheCurrentOne) {
  auto current = std::make_unique<int>(1);
  ReplaceService(current, std::make_unique<int>(2), "Test", "number");
  EXPECT_EQ(*current, 2);
}

}  // namespace
}  // namespace engine

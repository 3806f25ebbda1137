#include "sim/RandomPolicy.h"
#include "sim/Simulation.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace sim {
namespace {

// Longer than anything a settled round leaves behind: the reset after 3 s, betting again a
// second later, amount boxes and returned chips gone a few seconds after the settlement.
constexpr double kSettlingTime = 10.0;

TEST(LiveObjectsTest, AThousandRoundsLeaveTheTableWithAsManyObjectsAsTheFirstRound) {
  Simulation simulation(5, std::make_unique<RandomPolicy>(), nullptr);
  engine::Engine& engine = engine::Engine::Current();  // the simulation's own
  ASSERT_EQ(simulation.Run(1).rounds, 1);
  engine.Advance(kSettlingTime);
  const std::size_t afterFirstRound = engine.LiveObjectCount();

  const SimulationReport report = simulation.Run(999);
  ASSERT_FALSE(report.stalled);
  ASSERT_EQ(report.rounds, 1000);
  engine.Advance(kSettlingTime);
  EXPECT_EQ(engine.LiveObjectCount(), afterFirstRound);
}

}  // namespace
}  // namespace sim

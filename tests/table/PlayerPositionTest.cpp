/*
 * Checks where a player position puts its chips: around its chip point at that point's depth or,
 * when the point is gone, around the position itself with a warning in the log. The scatter has to
 * differ from chip to chip without drawing on the game's random numbers.
 */
#include "SeatFixture.h"

#include "support/LogCapture.h"

#include <set>

namespace table::testing {
namespace {

class PlayerPositionTest : public SeatFixture {
 protected:
  static constexpr engine::Vector3 kPlace{-4.0f, -1.0f, 0.0f};
  static constexpr engine::Vector3 kChipPoint{-3.0f, 0.5f, 2.0f};

  PlayerPositionTest() {
    engine::GameObject& object = engine.CreateObject("PlayerPosition4");
    object.GetTransform().SetPosition(kPlace);
    position = &object.AddComponent<PlayerPosition>();
    position->PlayerChipsArea = engine.CreateObject("PlayerChipsArea", &object);
    position->PlayerChipsArea->GetTransform().SetPosition(kChipPoint);
  }

  PlayerPosition* position = nullptr;
};

TEST_F(PlayerPositionTest, ChipsScatterAroundItsChipPointAtTheChipPointsDepth) {
  EXPECT_EQ(position->GetPosition(), kPlace);
  std::set<float> ys;
  for (int i = 0; i < 50; ++i) {
    const engine::Vector3 chip = position->GetChipsAreaPosition();
    EXPECT_TRUE(AroundChipPoint(chip, kChipPoint, kChipPoint.z));
    ys.insert(chip.y);
  }
  // More than 40 different heights among 50 chips leaves room for a few equal ones.
  EXPECT_GT(ys.size(), 40u) << "each chip gets its own offset";
  // A fresh generator with the same seed and stream yields the same next number only while nothing
  // was drawn from the game's generator.
  engine::Random fresh = engine::Random::FromSeed(kSeed, "game");
  EXPECT_EQ(engine.GameRandom().NextUint32(), fresh.NextUint32()) << "the scatter is cosmetic";
}

TEST_F(PlayerPositionTest, WithoutAChipPointChipsScatterAroundThePositionItself) {
  platform::testing::LogCapture log;
  engine.Destroy(*position->PlayerChipsArea.Get());
  engine.Step(engine.FrameLength());
  EXPECT_TRUE(AroundChipPoint(position->GetChipsAreaPosition(), kPlace, kPlace.z));
  EXPECT_TRUE(log.Has(spdlog::level::warn, "PlayerPosition4", "no chip point"));
}

}  // namespace
}  // namespace table::testing

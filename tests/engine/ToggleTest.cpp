/*
 * Checks when a toggle tells its listeners about a change and when a press takes effect. The
 * fixture puts one toggle on an object of a fresh engine and records what its listener receives in
 * heard, so a test can compare the notifications with the state read back.
 */
#include "engine/Toggle.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class ToggleTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject& object = engine.CreateObject("SoundToggle");
  Toggle& toggle = object.AddComponent<Toggle>();
  std::vector<bool> heard;

  void SetUp() override {
    toggle.AddListener([this](bool on) { heard.push_back(on); });
  }
};

TEST_F(ToggleTest, ListenersHearOnlyChanges) {
  for (const bool on : {true, true, false, false, true}) {
    toggle.SetIsOn(on);
    EXPECT_EQ(toggle.IsOn(), on);
  }
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(ToggleTest, ASilentChangeIsNotHeardAndMovesTheBaseOfTheNextChange) {
  toggle.SetIsOnWithoutNotify(true);
  // The state is already true here, so this is no change and stays silent, while the next call, to
  // false, is heard.
  toggle.SetIsOn(true);
  EXPECT_TRUE(heard.empty());
  toggle.SetIsOn(false);
  EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(ToggleTest, APressFlipsTheStateOnlyWhenTheToggleCanBePressed) {
  struct Case {
    const char* name;
    bool interactable;
    bool active;
    bool flips;
  };
  const Case cases[] = {
      {"pressable", true, true, true},
      {"not interactable", false, true, false},
      {"object hidden", true, false, false},
      {"pressable again", true, true, true},
  };
  // The rows share one toggle and build on each other: the first press turns it on, the two
  // refused ones leave it on, and the last turns it off.
  for (const Case& c : cases) {
    toggle.SetInteractable(c.interactable);
    object.SetActive(c.active);
    const bool before = toggle.IsOn();
    heard.clear();
    EXPECT_EQ(toggle.Press(), c.flips) << c.name;
    EXPECT_EQ(toggle.IsOn(), c.flips ? !before : before) << c.name;
    EXPECT_EQ(heard, c.flips ? std::vector<bool>{!before} : std::vector<bool>{}) << c.name;
  }
}

}  // namespace
}  // namespace engine

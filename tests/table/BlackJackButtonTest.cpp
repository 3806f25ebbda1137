/*
 * Checks two separate properties of a table button: whether it is visible and whether it reacts to
 * presses. Visibility needs both the last show or hide request and the enable flag, and the button
 * remembers each of them while the other changes. Interactability leaves visibility alone.
 */
#include "table/BlackJackButton.h"

#include "engine/Button.h"
#include "engine/Engine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

namespace table {
namespace {

using Request = void (*)(BlackJackButton&);
// These lambdas capture nothing, so they convert to plain function pointers and can be listed in
// the case table.
const Request Show = [](BlackJackButton& button) { button.SetObjectStatusTo(true); };
const Request Hide = [](BlackJackButton& button) { button.SetObjectStatusTo(false); };
const Request Enable = [](BlackJackButton& button) { button.ButtonActiveStateIs(true); };
const Request Disable = [](BlackJackButton& button) { button.ButtonActiveStateIs(false); };

class BlackJackButtonTest : public ::testing::Test {
 protected:
  BlackJackButton& MakeButton(bool builtShown = true) {
    engine::GameObject& object = engine.CreateObject("HitButton");
    object.AddComponent<engine::Button>();
    // Set before BlackJackButton is added, because the state the object was built in counts as its
    // first request: one built hidden stays hidden when it is enabled.
    object.SetActive(builtShown);
    return object.AddComponent<BlackJackButton>();
  }

  engine::Engine engine;
};

struct VisibilityCase {
  const char* name;
  bool builtShown;
  std::vector<Request> requests;
  bool visible;
};

TEST_F(BlackJackButtonTest, ShowsExactlyWhileTheLastRequestAndTheEnableFlagBothHold) {
  // For Disable, Show, Enable the show request has no visible effect at first, since the flag is
  // off, but it is kept and takes effect on Enable. Hide, Enable stays hidden because enabling is
  // not a request to show.
  const VisibilityCase cases[] = {
      {"shown", true, {Show}, true},
      {"hidden", true, {Hide}, false},
      {"disabled, then shown", true, {Disable, Show}, false},
      {"shown, then disabled", true, {Show, Disable}, false},
      {"disabled, shown, enabled", true, {Disable, Show, Enable}, true},
      {"hidden, then enabled", true, {Hide, Enable}, false},
      {"disabled and hidden, enabled, shown", true, {Disable, Hide, Enable, Show}, true},
      {"built shown, disabled, enabled", true, {Disable, Enable}, true},
      {"built hidden, enabled", false, {Enable}, false},
      {"built hidden, shown", false, {Show}, true},
  };
  for (const VisibilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new button for each row, so no request or flag carries over.
    BlackJackButton& button = MakeButton(c.builtShown);
    for (Request request : c.requests) {
      request(button);
    }
    EXPECT_EQ(button.GetGameObject().ActiveSelf(), c.visible);
  }
}

TEST_F(BlackJackButtonTest, ReactsToPressesOnlyWhileInteractable) {
  BlackJackButton& button = MakeButton();
  int presses = 0;
  button.button->AddListener([&] { ++presses; });

  button.ObjectActiveStateIs(false);
  EXPECT_FALSE(button.GetButtonInteractableStatus());
  EXPECT_FALSE(button.button->Press());
  EXPECT_TRUE(button.GetGameObject().ActiveSelf()) << "a button that does not react still shows";

  button.ObjectActiveStateIs(true);
  EXPECT_TRUE(button.GetButtonInteractableStatus());
  EXPECT_TRUE(button.button->Press());
  // The refused press must not have reached the listener, so just the second one is counted.
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace table

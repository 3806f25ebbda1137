/*
 * Presses a Button that sits on an object under a parent panel and reads the journal its listeners
 * write. Press first asks whether the button can be pressed, then runs the listeners in the order
 * they were added. The later tests change the listener list, free the button or throw from inside
 * a running listener, so they fix what Press must survive.
 */
#include "engine/Button.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class ButtonTest : public ::testing::Test {
 protected:
  Engine engine;
  // Each of these references is initialised from the members above it, so their order cannot
  // change. The panel is the parent, which lets a test hide the button through the hierarchy
  // alone.
  GameObject& panel = engine.CreateObject("BetPanel");
  GameObject& object = engine.CreateObject("BetButton", &panel);
  Button& button = object.AddComponent<Button>();
  Journal journal;

  void AddNoting(const char* name) {
    button.AddListener([this, name] { journal.emplace_back(name); });
  }
};

TEST_F(ButtonTest, APressRunsTheListenersInOrderOnlyWhenTheButtonCanBePressed) {
  AddNoting("first");
  AddNoting("second");
  struct Case {
    const char* name;
    bool interactable;
    bool panelActive;
    bool objectActive;
    bool enabled;
    bool runs;
  };
  // Each failing row turns off one of the four switches, so each is shown to be enough to block
  // the press. The last row shows that no refusal sticks.
  const Case cases[] = {
      {"pressable", true, true, true, true, true},
      {"not interactable", false, true, true, true, false},
      {"panel hidden", true, false, true, true, false},
      {"object hidden", true, true, false, true, false},
      {"component disabled", true, true, true, false, false},
      {"pressable again", true, true, true, true, true},
  };
  for (const Case& c : cases) {
    button.SetInteractable(c.interactable);
    panel.SetActive(c.panelActive);
    object.SetActive(c.objectActive);
    button.SetEnabled(c.enabled);
    journal.clear();
    EXPECT_EQ(button.CanBePressed(), c.runs) << c.name;
    EXPECT_EQ(button.Press(), c.runs) << c.name;
    EXPECT_EQ(journal, c.runs ? (Journal{"first", "second"}) : Journal{}) << c.name;
  }
}

TEST_F(ButtonTest, ListenersRemovedDuringAPressDoNotRunAndAddedOnesWaitForTheNextPress) {
  Button::ListenerId first = 0;
  Button::ListenerId second = 0;
  // The capture outlives the small-string buffer, so running a freed copy would be caught.
  first = button.AddListener([&, note = std::string("first, which removes itself")] {
    button.RemoveListener(first);
    // The id is captured by reference: it is still 0 when this listener is created and holds the
    // real value by the time of the press.
    button.RemoveListener(second);
    button.AddListener([&] { journal.emplace_back("added"); });
    journal.push_back(note);
  });
  second = button.AddListener([&] { journal.emplace_back("second"); });
  AddNoting("third");

  EXPECT_TRUE(button.Press());
  EXPECT_EQ(journal, (Journal{"first, which removes itself", "third"}));
  journal.clear();
  EXPECT_TRUE(button.Press());
  // The first listener is gone, so nothing is added a second time, and the one it added runs last
  // because new listeners join at the end.
  EXPECT_EQ(journal, (Journal{"third", "added"}));
}

TEST_F(ButtonTest, RemovingAllListenersInsideAPressStopsTheRest) {
  button.AddListener([&] {
    journal.emplace_back("clear");
    button.RemoveAllListeners();
  });
  AddNoting("later");
  EXPECT_TRUE(button.Press());
  // The list is empty by now, yet Press returns true: the result says that the button could be
  // pressed, not that a listener ran.
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(journal, (Journal{"clear"}));
}

TEST_F(ButtonTest, AListenerMayDestroyTheButtonsObjectAtTheEndOfTheFrame) {
  button.AddListener([&] {
    journal.emplace_back("destroy");
    engine.Destroy(object);
  });
  AddNoting("after");
  const Weak<Button> handle(button);
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(journal, (Journal{"destroy", "after"})) << "the object lives to the frame's end";
  engine.Step(0.1);
  EXPECT_FALSE(handle);
}

TEST_F(ButtonTest, AListenerThatDestroysTheButtonAtOnceEndsThePress) {
  engine.RegisterScene("Lobby", [](Engine&) {});
  button.AddListener([&] {
    journal.emplace_back("leave");
    engine.LoadFirstScene("Lobby");  // frees the button while its press is running
  });
  button.AddListener([&] { journal.emplace_back("stale"); });
  const Weak<Button> handle(button);
  // The button is freed before Press returns, so Press may not touch its members after that
  // listener. From here on the reference dangles, and only the weak handle and the journal are
  // read.
  EXPECT_TRUE(button.Press());
  EXPECT_FALSE(handle);
  EXPECT_EQ(journal, (Journal{"leave"}));
}

TEST_F(ButtonTest, AFailingListenerDoesNotStopTheOthers) {
  // The exception has to be caught around each single listener; caught around the whole loop, it
  // would keep "after" from running.
  button.AddListener([] { throw std::runtime_error("bet refused"); });
  AddNoting("after");
  EXPECT_EQ(button.AddListener(nullptr), 0U) << "an empty listener is refused";
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(journal, (Journal{"after"}));
}

}  // namespace
}  // namespace engine

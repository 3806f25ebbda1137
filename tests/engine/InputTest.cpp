/*
 * Feeds back-key presses and taps to an engine's Input and checks who notices them. A back press
 * is held until the next frame, stays visible to every hook of that frame and is then forgotten;
 * components can poll it or answer through OnBackKey. A tap is delivered at once to the topmost
 * area under the point, without a Step.
 */
#include "engine/Input.h"

#include "engine/Engine.h"
#include "engine/TapArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes down what the back key read in each hook of each frame.
class BackKeyProbe : public Component {
 public:
  std::vector<bool> inStart;
  std::vector<bool> inCalls;
  std::vector<bool> inUpdate;
  bool pressDuringNextUpdate = false;

  // With no delay and no interval the call runs once in each frame, so every entry in inCalls
  // stands for one frame. It must not repeat endlessly within a frame.
  void Awake() override { InvokeRepeating(&BackKeyProbe::Record, 0.0, 0.0); }
  void Start() override { inStart.push_back(Back()); }
  void Update() override {
    inUpdate.push_back(Back());
    // Clearing the flag limits this to a single press. It comes after the key has been read, so
    // that frame's own entry stays false.
    if (pressDuringNextUpdate) {
      pressDuringNextUpdate = false;
      GetEngine().GetInput().PressBack();
    }
  }
  void Record() { inCalls.push_back(Back()); }

 private:
  bool Back() const { return GetEngine().GetInput().BackPressedThisFrame(); }
};

using Frames = std::vector<bool>;

// Answers the back key through its own hook and does nothing per frame.
class BackKeyAnswer : public Component {
 public:
  int answers = 0;
  void OnBackKey() override { ++answers; }
};

TEST(InputTest, TheBackKeyHookRunsOnceAfterAPressOnActiveComponentsWithoutFrameWork) {
  Engine engine;
  auto& shown = engine.CreateObject("Table").AddComponent<BackKeyAnswer>();
  auto& hidden = engine.CreateObject("Closed").AddComponent<BackKeyAnswer>();
  hidden.GetGameObject().SetActive(false);
  auto& off = engine.CreateObject("Off").AddComponent<BackKeyAnswer>();
  // Unlike the hidden one, this component sits on an active object and is itself disabled; both
  // must be passed over.
  off.SetEnabled(false);
  engine.Step(0.1);
  EXPECT_FALSE(engine.NeedsEveryFrame()) << "waiting for the key needs no frames";

  engine.GetInput().PressBack();
  engine.Step(0.1);
  // The second frame has no new press, so an answer count of 1 shows that the hook is not called
  // again.
  engine.Step(0.1);
  EXPECT_EQ(shown.answers, 1);
  EXPECT_EQ(hidden.answers, 0);
  EXPECT_EQ(off.answers, 0);

  engine.Destroy(shown.GetGameObject());
  engine.Step(0.1);
  engine.GetInput().PressBack();
  engine.Step(0.1);  // a destroyed listener is simply gone
  // The reference to the destroyed component dangles by now, so only the disabled one can still be
  // asked.
  EXPECT_EQ(off.answers, 0);
}

TEST(InputTest, ABackPressIsSeenByEveryHookOfTheNextFrameOnly) {
  Engine engine;
  auto& probe = engine.CreateObject("Popup").AddComponent<BackKeyProbe>();
  engine.GetInput().PressBack();
  engine.GetInput().PressBack();  // two presses between frames are one
  for (int frame = 0; frame < 3; ++frame) {
    engine.Step(0.1);
  }
  EXPECT_EQ(probe.inStart, (Frames{true}));
  EXPECT_EQ(probe.inCalls, (Frames{true, false, false}));
  EXPECT_EQ(probe.inUpdate, (Frames{true, false, false}));
}

TEST(InputTest, ABackPressMadeDuringAFrameIsSeenInTheNextOne) {
  Engine engine;
  auto& probe = engine.CreateObject("Popup").AddComponent<BackKeyProbe>();
  engine.Step(0.1);
  probe.pressDuringNextUpdate = true;
  for (int frame = 0; frame < 3; ++frame) {
    engine.Step(0.1);
  }
  // Four frames: a quiet one, the one in which the press is made, the one that sees it, and one
  // after it has been forgotten. The scheduled calls must agree, so the press may not show up
  // halfway through a frame.
  EXPECT_EQ(probe.inUpdate, (Frames{false, false, true, false}));
  EXPECT_EQ(probe.inCalls, (Frames{false, false, true, false}));
}

// Three overlapping areas, drawn in this order: the felt, a seat on it, a popup over both.
class TapAtTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> tapped;
  // Drawing order follows from the order of creation and from the hierarchy: a child lies over its
  // parent, and a later sibling over an earlier one. Reordering these members would change which
  // area is on top.
  GameObject& table = engine.CreateObject("Table");
  TapArea& felt = AddArea(table, 20);
  GameObject& seat = engine.CreateObject("Seat", &table);
  TapArea& seatArea = AddArea(seat, 2);
  GameObject& popup = engine.CreateObject("Popup");
  TapArea& popupArea = AddArea(popup, 4);

  TapArea& AddArea(GameObject& object, float size) {
    auto& area = object.AddComponent<TapArea>();
    area.SetSize(size, size);
    // The parameter is itself a reference, so the capture refers to the engine's object and stays
    // valid after this function returns.
    area.AddListener([this, &object] { tapped.push_back(object.Name()); });
    return area;
  }
};

TEST_F(TapAtTest, TheTopmostActiveEnabledAreaUnderThePointIsTapped) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* hit;  // nullptr: nothing
  };
  // The rows build on each other, as no change is undone. In the third row the popup still lies
  // below the table and the seat is now disabled, which leaves the table; hiding the table later
  // also hides the seat, so nothing is hit.
  const Case cases[] = {
      {"all three overlap", [] {}, "Popup"},
      {"popup moved below the table", [&] { popup.SetAsFirstSibling(); }, "Seat"},
      {"seat disabled", [&] { seatArea.SetEnabled(false); }, "Table"},
      {"popup back on top", [&] { popup.SetAsLastSibling(); }, "Popup"},
      {"popup closed", [&] { popup.SetActive(false); }, "Table"},
      {"seat enabled again", [&] { seatArea.SetEnabled(true); }, "Seat"},
      {"table hidden", [&] { table.SetActive(false); }, nullptr},
  };
  for (const Case& c : cases) {
    c.change();
    tapped.clear();
    // The result and the record are checked together: a hit must reach exactly one listener, never
    // the areas beneath it as well.
    EXPECT_EQ(engine.GetInput().TapAt({0.5f, 0.5f, 0}), c.hit != nullptr) << c.name;
    EXPECT_EQ(tapped,
              c.hit != nullptr ? std::vector<std::string>{c.hit} : std::vector<std::string>{})
        << c.name;
  }
}

TEST_F(TapAtTest, APointOutsideEveryAreaHitsNothing) {
  EXPECT_FALSE(engine.GetInput().TapAt({30, 0, 0}));
  EXPECT_TRUE(engine.GetInput().TapAt({8, 8, 0})) << "inside the felt only";
  EXPECT_EQ(tapped, (std::vector<std::string>{"Table"}));
}

}  // namespace
}  // namespace engine

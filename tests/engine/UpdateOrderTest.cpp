// The update pass visits components in the order they asked for updates, whatever sat
// inactive in between: an inactive component costs no per-frame work, yet comes back in its
// old place, in the same frame when an earlier update activates it.
#include "Probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace engine::testing {
namespace {

// Writes its tag to the shared journal on each update, so the journal of a frame is the order in
// which the components were visited.
class Ticker : public Component {
 public:
  Ticker(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  void Update() override {
    journal_.push_back(tag_);
    if (onUpdate) {
      // The callback is moved out and onUpdate emptied before the call, so it runs once, and a new
      // callback set from inside it would be kept for the following update.
      std::exchange(onUpdate, {})();
    }
  }
  void Rest() { SetWantsUpdate(false); }
  void Resume() { SetWantsUpdate(true); }

  std::function<void()> onUpdate;  // runs once, in the next update

 private:
  Journal& journal_;
  std::string tag_;
};

class UpdateOrderTest : public ::testing::Test {
 protected:
  Ticker& Make(const char* tag) {
    return engine.CreateObject(tag).AddComponent<Ticker>(journal, tag);
  }
  Journal Frame() {
    // Clearing first makes the returned copy hold the tags of this one step only.
    journal.clear();
    engine.Step(0.1);
    return journal;
  }

  // Declared before the engine and so destroyed after it, since the components keep a reference to
  // it.
  Journal journal;
  Engine engine;
};

TEST_F(UpdateOrderTest, AComponentInactiveForAWhileUpdatesInItsOldPlaceAgain) {
  Ticker& a = Make("a");
  Ticker& b = Make("b");
  Make("c");
  EXPECT_EQ(Frame(), (Journal{"a", "b", "c"}));
  b.GetGameObject().SetActive(false);
  EXPECT_EQ(Frame(), (Journal{"a", "c"}));
  a.GetGameObject().SetActive(false);
  EXPECT_EQ(Frame(), (Journal{"c"}));
  b.GetGameObject().SetActive(true);
  a.GetGameObject().SetActive(true);
  EXPECT_EQ(Frame(), (Journal{"a", "b", "c"})) << "listing order, not activation order";
}

TEST_F(UpdateOrderTest, AnUpdateThatActivatesALaterComponentUpdatesItInTheSameFrame) {
  Ticker& a = Make("a");
  Ticker& b = Make("b");
  Ticker& c = Make("c");
  Frame();
  a.GetGameObject().SetActive(false);
  c.GetGameObject().SetActive(false);
  // A whole frame passes with a and c inactive, so what follows is a return from rest and not a
  // switch off and on within one frame.
  Frame();
  // b sits between the two, so one callback tests both directions: c is still ahead in this pass,
  // a is already behind it.
  b.onUpdate = [&] {
    a.GetGameObject().SetActive(true);
    c.GetGameObject().SetActive(true);
  };
  EXPECT_EQ(Frame(), (Journal{"b", "c"})) << "a's place was passed already";
  EXPECT_EQ(Frame(), (Journal{"a", "b", "c"}));
}

TEST_F(UpdateOrderTest, OneThatStopsWantingWhileInactiveIsListedAfreshAtTheEnd) {
  Ticker& a = Make("a");
  Make("b");
  Ticker& c = Make("c");
  Frame();
  a.GetGameObject().SetActive(false);
  c.GetGameObject().SetActive(false);
  Frame();
  a.Rest();
  // The frame between Rest and Resume lets a's request lapse before it is made again, while c
  // stays inactive but never withdraws its own.
  Frame();
  a.Resume();
  a.GetGameObject().SetActive(true);
  c.GetGameObject().SetActive(true);
  EXPECT_EQ(Frame(), (Journal{"b", "c", "a"}))
      << "a left the list when it stopped wanting; c kept its place while inactive";
}

TEST_F(UpdateOrderTest, InactiveComponentsNeedNoFrameAndDestroyedOnesAreForgotten) {
  Ticker& a = Make("a");
  Ticker& b = Make("b");
  Frame();
  a.GetGameObject().SetActive(false);
  b.GetGameObject().SetActive(false);
  Frame();
  EXPECT_FALSE(engine.NeedsEveryFrame()) << "only inactive components want updates";
  engine.Destroy(a.GetGameObject());
  Frame();
  Ticker& d = Make("d");
  b.GetGameObject().SetActive(true);
  // b asked for updates before d existed, so it comes first although it became active only after d
  // was made.
  EXPECT_EQ(Frame(), (Journal{"b", "d"}));
  EXPECT_TRUE(engine.NeedsEveryFrame());
  d.Rest();
  b.Rest();
  Frame();
  EXPECT_FALSE(engine.NeedsEveryFrame());
}

}  // namespace
}  // namespace engine::testing

// Several engines in one process (the phones of a shared table): each owns its objects, its
// per-engine values and its notion of being current, so nothing of one reaches the other.
#include "engine/ListenerList.h"
#include "engine/PerEngine.h"

#include "Probe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::testing {
namespace {

// Notes which engine was current whenever the engine ran its code.
class CurrentProbe : public Component {
 public:
  explicit CurrentProbe(std::vector<const Engine*>& seen) : seen_(seen) {}

  void Start() override {
    Note();
    Invoke(&CurrentProbe::Note, 0.5);
    StartCoroutine(Waiting());
  }
  void OnDestroy() override { Note(); }
  void Note() { seen_.push_back(&Engine::Current()); }

 private:
  Routine Waiting() {
    co_await WaitForSeconds{1.0};
    Note();
  }

  std::vector<const Engine*>& seen_;
};

const PerEngine<int> kCounter;
const PerEngine<ListenerList<>> kSignal;

TEST(EngineIsolationTest, AHandleResolvesOnlyInTheEngineThatMadeItsObject) {
  Engine first;
  GameObject& mine = first.CreateObject("mine");
  Engine second;  // its first object takes the same slot and generation as `mine`
  GameObject& theirs = second.CreateObject("theirs");
  const Weak<GameObject> handle(mine);

  EXPECT_NE(mine.Id(), theirs.Id());
  EXPECT_EQ(handle.Get(), nullptr) << "the later engine is current and holds no such object";
  {
    const Engine::Scope scope(first);
    EXPECT_EQ(handle.Get(), &mine);
    EXPECT_EQ(Weak<GameObject>(theirs).Get(), nullptr);
  }
  EXPECT_EQ(Weak<GameObject>(theirs).Get(), &theirs);
}

TEST(EngineIsolationTest, CurrentIsTheEngineBeingSteppedWhicheverWasMadeLater) {
  std::vector<const Engine*> seen;
  Engine first;
  first.CreateObject("probe").AddComponent<CurrentProbe>(seen);
  Engine second;
  second.CreateObject("probe").AddComponent<CurrentProbe>(seen);
  EXPECT_EQ(&Engine::Current(), &second);

  first.Advance(2.0);  // Start, a scheduled call and a routine's wake-up

  EXPECT_EQ(seen, (std::vector<const Engine*>{&first, &first, &first}));
  EXPECT_EQ(&Engine::Current(), &second) << "a frame restores the engine that was current";
  {
    const Engine::Scope outer(first);
    EXPECT_EQ(&Engine::Current(), &first);
    {
      const Engine::Scope inner(second);
      EXPECT_EQ(&Engine::Current(), &second);
    }
    EXPECT_EQ(&Engine::Current(), &first);
  }
}

TEST(EngineIsolationTest, PerEngineValuesAndSignalsStayWithTheirEngine) {
  Engine first;
  int heardInFirst = 0;
  kSignal->Add([&heardInFirst] { ++heardInFirst; });
  kCounter = 7;
  Engine second;
  Journal journal;
  Component& owner = second.CreateObject("raiser").AddComponent<CallProbe>(journal);

  EXPECT_EQ(*kCounter, 0) << "a new engine starts from the default";
  kSignal->Notify(owner);
  EXPECT_EQ(heardInFirst, 0);
  const Engine::Scope scope(first);
  EXPECT_EQ(*kCounter, 7);
}

TEST(EngineIsolationTest, AnEngineEndsAsTheCurrentOneAndLeavesTheOthersObjectsAlone) {
  std::vector<const Engine*> seen;
  auto first = std::make_unique<Engine>();
  // Kept as a number: the engine's address is only compared once the engine is gone.
  const auto firstAddress = reinterpret_cast<std::uintptr_t>(first.get());
  first->CreateObject("gone").AddComponent<CurrentProbe>(seen);
  Engine second;
  const Weak<GameObject> kept(second.CreateObject("kept"));

  first.reset();

  ASSERT_EQ(seen.size(), 1U) << "OnDestroy ran once";
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(seen.front()), firstAddress)
      << "OnDestroy ran as its engine";
  EXPECT_EQ(&Engine::Current(), &second);
  EXPECT_NE(kept.Get(), nullptr);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks when delayed and repeating calls run, and in what order, by journaling each call with the
 * time it sees. Tests schedule methods on probes, move time with Step for a single frame or
 * Advance for a span, and compare the journal. Some calls cancel, reschedule or destroy from
 * inside the scheduler, which has to cope with changes while it is running. The last tests cover
 * jumping over idle time and a slowed clock.
 */
#include "Probe.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  // Probes share one journal and their entries do not carry the object's name, so a test with two
  // probes has to tell them apart by method and time.
  CallProbe& MakeProbe(const char* name = "probe") {
    return engine.CreateObject(name).AddComponent<CallProbe>(journal);
  }

  Journal journal;
  Engine engine;
};

TEST_F(SchedulerTest, CallsDueAtTheSameMomentRunInTheOrderTheyWereScheduled) {
  CallProbe& probe = MakeProbe();
  probe.Invoke(&CallProbe::C, 1.0);
  probe.Invoke(&CallProbe::A, 1.0);
  // Scheduled third but due first. Due time decides, and the order of scheduling only breaks the
  // tie at 1.0, giving C, A, B.
  probe.Invoke(&CallProbe::B, 0.5);
  probe.Invoke(&CallProbe::B, 1.0);
  engine.Advance(2.0);
  EXPECT_EQ(journal, (Journal{"B@0.500", "C@1.000", "A@1.000", "B@1.000"}));
}

TEST_F(SchedulerTest, CallsSeeTheirDueTimeEvenWhenAFrameOvershootsIt) {
  CallProbe& probe = MakeProbe();
  probe.Invoke(&CallProbe::A, 0.25);
  probe.Invoke(&CallProbe::B, 0.75);
  engine.Step(1.0);  // one long frame, as a slow device would have
  EXPECT_EQ(journal, (Journal{"A@0.250", "B@0.750"}));
  // The clock shows each call its own due time while it runs, then ends at the full length of the
  // frame.
  EXPECT_DOUBLE_EQ(engine.GetClock().Time(), 1.0);
}

// Chains of delays keep exact times whatever the frame rate.
class ChainProbe : public CallProbe {
 public:
  using CallProbe::CallProbe;
  void Next() {
    Note("step");
    // Four steps in all, so three reschedules. Each delay counts from the due time that the
    // running call sees, not from the end of the frame it runs in.
    if (++steps_ < 4) {
      Invoke(&ChainProbe::Next, 0.5);
    }
  }

 private:
  int steps_ = 0;
};

TEST_F(SchedulerTest, ChainedDelaysDoNotDriftWithTheFrameRate) {
  auto& chain = engine.CreateObject("chain").AddComponent<ChainProbe>(journal);
  chain.Invoke(&ChainProbe::Next, 0.5);
  // Frames of 1/7 second do not land on 0.5: the first one past it ends at 4/7, about 0.571.
  // Counting the next delay from there would give 1.071 instead of 1.000.
  engine.SetFrameLength(1.0 / 7.0);
  engine.Advance(3.0);
  EXPECT_EQ(journal, (Journal{"step@0.500", "step@1.000", "step@1.500", "step@2.000"}));
}

TEST_F(SchedulerTest, CancellingANameCancelsEveryPendingCallOfItOnThatComponentOnly) {
  CallProbe& first = MakeProbe("first");
  CallProbe& second = MakeProbe("second");
  first.Invoke(&CallProbe::A, 1.0);
  first.Invoke(&CallProbe::A, 2.0);
  // Together with the two single calls above, this makes one cancel responsible for both kinds of
  // pending call.
  first.InvokeRepeating(&CallProbe::A, 0.5, 0.5);
  first.Invoke(&CallProbe::B, 1.5);
  second.Invoke(&CallProbe::A, 1.0);
  EXPECT_TRUE(first.IsInvoking(&CallProbe::A));

  first.CancelInvoke(&CallProbe::A);

  EXPECT_FALSE(first.IsInvoking(&CallProbe::A));
  EXPECT_TRUE(first.IsInvoking(&CallProbe::B));
  EXPECT_TRUE(second.IsInvoking(&CallProbe::A));
  engine.Advance(3.0);
  EXPECT_EQ(journal, (Journal{"A@1.000", "B@1.500"}));  // second's A, then first's B
  EXPECT_FALSE(first.IsInvoking());
}

TEST_F(SchedulerTest, RepeatingCallsRunAtEveryInterval) {
  CallProbe& probe = MakeProbe();
  probe.InvokeRepeating(&CallProbe::A, 0.0, 0.5);
  engine.Advance(1.6);
  EXPECT_EQ(journal, (Journal{"A@0.000", "A@0.500", "A@1.000", "A@1.500"}));
  // The run at 1.5 is the last within 1.6 seconds; the repetition due at 2.0 is still pending.
  EXPECT_TRUE(probe.IsInvoking(&CallProbe::A));
}

// When the interval is shorter than a frame, every due repetition still runs in that
// frame, each at its own due time: the count follows elapsed time, not the frame rate.
TEST_F(SchedulerTest, AnIntervalShorterThanAFrameRunsEveryDueRepetitionInThatFrame) {
  CallProbe& probe = MakeProbe();
  probe.InvokeRepeating(&CallProbe::A, 0.02, 0.02);
  engine.Step(0.1);
  // The fifth repetition falls exactly on the end of the frame and still belongs to it.
  EXPECT_EQ(journal, (Journal{"A@0.020", "A@0.040", "A@0.060", "A@0.080", "A@0.100"}));
}

TEST_F(SchedulerTest, RepeatingCallsCatchingUpInOneFrameInterleaveByDueTime) {
  CallProbe& probe = MakeProbe();
  probe.InvokeRepeating(&CallProbe::A, 0.02, 0.02);
  probe.InvokeRepeating(&CallProbe::B, 0.035, 0.035);
  probe.Invoke(&CallProbe::C, 0.045);
  engine.Step(0.075);
  // A is due at 0.02, 0.04 and 0.06, B at 0.035 and 0.07, C at 0.045. They merge by due time;
  // neither repeating call catches up on its own first. A's next run, at 0.08, lies past the end
  // of the frame at 0.075.
  EXPECT_EQ(journal, (Journal{"A@0.020", "B@0.035", "A@0.040", "C@0.045", "A@0.060", "B@0.070"}));
}

TEST_F(SchedulerTest, AZeroIntervalRepeatsOncePerFrame) {
  CallProbe& probe = MakeProbe();
  probe.InvokeRepeating(&CallProbe::A, 0.0, 0.0);
  for (int frame = 0; frame < 3; ++frame) {
    engine.Step(0.1);
  }
  // The first run is due at 0 and sees that time, within the first frame. Catching up with a zero
  // interval would never end, so the next run waits for the second frame and sees its end, 0.2;
  // there is no entry at 0.1.
  EXPECT_EQ(journal, (Journal{"A@0.000", "A@0.200", "A@0.300"}));
}

// Operations that act on the scheduler from inside a call.
class SelfAwareProbe : public CallProbe {
 public:
  using CallProbe::CallProbe;
  // Has to be set before CancelOther runs, which uses it without a null check.
  CallProbe* other = nullptr;

  void DestroyMyself() {
    Note("destroy");
    // The object lives on until the end of the frame, so this method can still return normally.
    // What must stop at once is its pending calls.
    GetEngine().Destroy(GetGameObject());
  }
  void CancelMyself() {
    Note("cancel");
    CancelInvoke(&SelfAwareProbe::CancelMyself);
  }
  void CancelOther() {
    Note("cancel-other");
    other->CancelInvoke(&CallProbe::A);
  }
  void AgainAtOnce() {
    Note("again");
    Invoke(&SelfAwareProbe::AgainAtOnce, 0.0);
  }
};

TEST_F(SchedulerTest, ACallThatDestroysItsOwnObjectEndsEveryLaterCallOfIt) {
  auto& probe = engine.CreateObject("doomed").AddComponent<SelfAwareProbe>(journal);
  // The plain reference dangles once the object is gone, so the end of its life is checked through
  // this handle.
  Weak<SelfAwareProbe> handle(probe);
  probe.InvokeRepeating(&SelfAwareProbe::DestroyMyself, 0.1, 0.1);
  probe.Invoke(&CallProbe::A, 0.5);
  engine.Advance(1.0);
  EXPECT_EQ(journal, (Journal{"destroy@0.100"}));
  EXPECT_FALSE(handle);
}

TEST_F(SchedulerTest, ARepeatingCallCanCancelItselfAndOthers) {
  auto& probe = engine.CreateObject("probe").AddComponent<SelfAwareProbe>(journal);
  CallProbe& other = MakeProbe("other");
  probe.other = &other;
  probe.InvokeRepeating(&SelfAwareProbe::CancelMyself, 0.1, 0.1);
  probe.Invoke(&SelfAwareProbe::CancelOther, 0.2);
  // CancelMyself would repeat at 0.2 but has already cancelled itself at 0.1. CancelOther runs at
  // 0.2, in time to stop this call.
  other.Invoke(&CallProbe::A, 0.3);
  engine.Advance(1.0);
  EXPECT_EQ(journal, (Journal{"cancel@0.100", "cancel-other@0.200"}));
  EXPECT_FALSE(probe.IsInvoking());
}

TEST_F(SchedulerTest, ACallThatReschedulesItselfAtOnceWaitsForTheNextFrame) {
  auto& probe = engine.CreateObject("probe").AddComponent<SelfAwareProbe>(journal);
  probe.Invoke(&SelfAwareProbe::AgainAtOnce, 0.0);
  engine.Step(0.1);
  engine.Step(0.1);
  // A zero delay asked for inside a call is held until the next frame, since running it in the
  // same one would loop for ever. The second run therefore sees 0.2, the end of the second frame.
  EXPECT_EQ(journal, (Journal{"again@0.000", "again@0.200"}));
}

TEST_F(SchedulerTest, CallsOfADestroyedComponentNeverRun) {
  CallProbe& probe = MakeProbe();
  probe.Invoke(&CallProbe::A, 0.5);
  probe.InvokeRepeating(&CallProbe::B, 0.1, 0.1);
  engine.Destroy(probe.GetGameObject());
  engine.Advance(1.0);
  EXPECT_TRUE(journal.empty());
  // An empty journal alone would not show whether the dead component's calls were removed or
  // merely skipped; the count does.
  EXPECT_EQ(engine.Calls().PendingCount(), 0U);
}

TEST_F(SchedulerTest, CancelAllLeavesOtherComponentsAlone) {
  CallProbe& probe = MakeProbe();
  CallProbe& other = MakeProbe("other");
  probe.Invoke(&CallProbe::A, 0.5);
  probe.Invoke(&CallProbe::B, 0.5);
  other.Invoke(&CallProbe::C, 0.5);
  probe.CancelInvoke();
  engine.Advance(1.0);
  EXPECT_EQ(journal, (Journal{"C@0.500"}));
}

TEST_F(SchedulerTest, TheClockJumpsToTheNextDueCallWhenNothingNeedsEveryFrame) {
  CallProbe& probe = MakeProbe();
  probe.Invoke(&CallProbe::A, 30.0);
  probe.Invoke(&CallProbe::B, 90.0);
  engine.Advance(0.0);  // the first frame starts the component
  const auto framesBefore = engine.GetClock().FrameCount();
  engine.Advance(100.0);
  EXPECT_EQ(journal, (Journal{"A@30.000", "B@90.000"}));
  // One frame each for the calls at 30 and 90 and one for the end at 100 are enough.
  EXPECT_LE(engine.GetClock().FrameCount() - framesBefore, 3);
  EXPECT_DOUBLE_EQ(engine.GetClock().Time(), 100.0);
}

TEST_F(SchedulerTest, TimeScaleStretchesScheduledDelays) {
  CallProbe& probe = MakeProbe();
  engine.GetClock().SetTimeScale(0.5);
  probe.Invoke(&CallProbe::A, 1.0);
  // At scale 0.5 this is 0.95 scaled seconds, just short of the delay. The further 0.2 brings it
  // to 1.05, and the call still sees its due time of 1.0 in scaled seconds, while unscaled time
  // reads 2.1.
  engine.Advance(1.9);
  EXPECT_TRUE(journal.empty());
  engine.Advance(0.2);
  EXPECT_EQ(journal, (Journal{"A@1.000"}));
  EXPECT_NEAR(engine.GetClock().UnscaledTime(), 2.1, 1e-9);
}

}  // namespace
}  // namespace engine::testing

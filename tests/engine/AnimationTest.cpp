/*
 * Tests keyframe tracks on their own, then an Animation component on a card inside a real Engine.
 * Play or Sample chooses a clip and a clip time; each engine step moves a playing clip, applies
 * its tracks to the card's transform and fires the events it reached. The tests drive time with
 * Step, which runs one frame of the given length, or Advance, which covers a longer span, and then
 * read the pose, the clip time and a journal the events write to. The later tests have events that
 * change, stop or free the animation running them.
 */
#include "engine/Animation.h"

#include "Probe.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

AnimationTrack Track(AnimatedProperty property, std::vector<Keyframe> keys) {
  return {property, std::move(keys)};
}

Vector3 Uniform(float value) { return {value, value, value}; }

// --- AnimationTrack -------------------------------------------------------------------

struct EvaluateCase {
  double time;
  Vector3 expected;
};

TEST(AnimationTrackTest, InterpolatesLinearlyAndHoldsTheNearestKeyOutside) {
  const AnimationTrack track = Track(AnimatedProperty::LocalPosition,
                                     {{0.0, {0, 0, 0}}, {1.0, {10, -2, 4}}, {3.0, {30, 0, 0}}});
  // Times before the first key and after the last give that key's value. At 2.0, halfway between
  // the keys at 1.0 and 3.0, x is (10 + 30) / 2 = 20 and y is (-2 + 0) / 2 = -1.
  const EvaluateCase cases[] = {
      {-1.0, {0, 0, 0}},  {0.0, {0, 0, 0}},  {0.5, {5, -1, 2}}, {1.0, {10, -2, 4}},
      {2.0, {20, -1, 2}}, {3.0, {30, 0, 0}}, {9.0, {30, 0, 0}},
  };
  for (const auto& [time, expected] : cases) {
    const Vector3 value = track.Evaluate(time);
    EXPECT_FLOAT_EQ(value.x, expected.x) << "at " << time;
    EXPECT_FLOAT_EQ(value.y, expected.y) << "at " << time;
    EXPECT_FLOAT_EQ(value.z, expected.z) << "at " << time;
  }
}

TEST(AnimationTrackTest, TwoKeysAtOneTimeJumpAndTheLaterHoldsFromThatTime) {
  const AnimationTrack track =
      Track(AnimatedProperty::LocalScale,
            {{0.0, Uniform(0)}, {1.0, Uniform(2)}, {1.0, Uniform(8)}, {2.0, Uniform(10)}});
  // Before the jump the track heads for the first key at 1.0, so 0.5 gives 1. After it the track
  // starts from the second, so 1.5 lies halfway from 8 to 10.
  EXPECT_FLOAT_EQ(track.Evaluate(0.5).x, 1.0f);
  EXPECT_FLOAT_EQ(track.Evaluate(1.0).x, 8.0f);
  EXPECT_FLOAT_EQ(track.Evaluate(1.5).x, 9.0f);
}

// --- Animation --------------------------------------------------------------------------

// A card that flips by squashing its width to 0 at the middle of the clip and back.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() : card(engine.CreateObject("card")), animation(card.AddComponent<Animation>()) {
    animation.AddClip({"flip",
                       0.5,
                       {Track(AnimatedProperty::LocalScale,
                              {{0.0, Uniform(1)}, {0.25, {0, 1, 1}}, {0.5, Uniform(1)}})},
                       {Note(0.25, "turn")}});
    // Moves x from 0 to 10 in one second, so x is ten times the clip time in the tests that use
    // it.
    animation.AddClip({"slide",
                       1.0,
                       {Track(AnimatedProperty::LocalPosition, {{0.0, {}}, {1.0, {10, 0, 0}}})},
                       {}});
  }

  // An event that writes its label and the clip time it saw into the journal.
  AnimationEvent Note(double time, std::string label) {
    // Reads the clip time when the event fires, not when it is made. A step moves the clip first,
    // so an event at 0.3 crossed by one long step records where the step ended.
    return {time, [this, label = std::move(label)] {
              journal.push_back(fmt::format("{}@{:.3f}", label, animation.ClipTime()));
            }};
  }
  float ScaleX() const { return card.GetTransform().LocalScale().x; }

  // The order of these members matters. The card is made from the engine and the animation from
  // the card, and the journal, declared first, is destroyed after the engine whose clips hold
  // events that write to it.
  Journal journal;
  Engine engine;
  GameObject& card;
  Animation& animation;
};

TEST_F(AnimationTest, FlipSquashesTheCardFiresItsEventOnceAndStopsAtTheEnd) {
  animation.Play("flip");
  EXPECT_TRUE(animation.IsPlaying("flip"));
  EXPECT_FALSE(animation.IsPlaying("slide"));

  engine.Step(0.125);
  EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(card.GetTransform().LocalScale().y, 1.0f);
  EXPECT_TRUE(journal.empty());
  // Eighths of a second add up exactly in binary, so this step lands on 0.25 itself. An event
  // fires when the clip reaches its time and does not wait to be passed.
  engine.Step(0.125);
  EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
  EXPECT_EQ(journal, (Journal{"turn@0.250"}));
  // The clip is now at 0.45, which is 0.2 of the 0.25 seconds between the last two keys, so the
  // width is back to 0.8.
  engine.Step(0.2);
  EXPECT_FLOAT_EQ(ScaleX(), 0.8f);
  EXPECT_TRUE(animation.IsPlaying());

  engine.Step(0.2);  // overshoots the end
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  EXPECT_DOUBLE_EQ(animation.ClipTime(), 0.5);
  EXPECT_FALSE(animation.IsPlaying());
  engine.Advance(1.0);
  EXPECT_EQ(journal, (Journal{"turn@0.250"}));
}

// One way of playing the clip: a negative speed runs it from its end to its start, which also
// reverses the order of the events.
struct OrderCase {
  double speed;
  double frame;  // seconds per step; 1.0 crosses every event in one step
  Journal expected;
};

// Events at the clip's edges fire once on every full play; a step crossing several fires
// them in the order of play, whatever order the clip listed them in.
TEST_F(AnimationTest, EventsFireOnceEachInTheOrderOfPlay) {
  animation.AddClip(
      {"marks", 0.5, {}, {Note(0.4, "c"), Note(0.0, "a"), Note(0.5, "d"), Note(0.1, "b")}});
  const Journal forward{"a", "b", "c", "d"};
  const Journal backward{"d", "c", "b", "a"};
  const OrderCase cases[] = {{1.0, 1.0, forward},
                             {1.0, 0.05, forward},
                             {3.0, kFrame, forward},
                             {-1.0, 1.0, backward},
                             {-1.0, 0.05, backward}};
  for (const auto& [speed, frame, expected] : cases) {
    SCOPED_TRACE(fmt::format("speed {} frame {}", speed, frame));
    journal.clear();
    animation.Play("marks", speed);
    animation.Play("marks", speed);  // asked twice before a frame, as a popup shown twice
    // Thirty steps are more than any case needs: at triple speed a frame covers 0.05, so ten reach
    // the end. The spare steps would show an event that fired again.
    for (int step = 0; step < 30; ++step) {
      engine.Step(frame);
    }
    EXPECT_FALSE(animation.IsPlaying());
    Journal labels;
    for (const std::string& entry : journal) {
      // Drops the clip time, which depends on the frame length: with one step of 1.0 all four
      // events see the same end of the clip.
      labels.push_back(entry.substr(0, entry.find('@')));
    }
    EXPECT_EQ(labels, expected);
  }
}

struct ReversalCase {
  double firstSpeed;
  double firstRun;  // seconds played before the second Play
  bool stopFirst;   // Stop before the second Play
  double secondSpeed;
  // A backward play starts at the clip's end, so 0.2 seconds at speed -1 leave it at 0.5 - 0.2 =
  // 0.3.
  double clipTimeAtSwitch;
  // The clip time left, divided by the pace. From 0.1 forward at half pace that is 0.4 / 0.5 = 0.8
  // seconds.
  double secondRun;        // seconds until the second play reaches its end
  std::size_t turnEvents;  // times the event at 0.25 fired in all
};

TEST_F(AnimationTest, PlayingTheSameClipAgainGoesOnFromItsCurrentTime) {
  const ReversalCase cases[] = {
      {1.0, 0.2, false, -1.0, 0.2, 0.2, 0},  // a popup hidden while it opens
      {1.0, 0.3, false, -1.0, 0.3, 0.3, 2},  // crosses the event once each way
      {-1.0, 0.2, false, 1.0, 0.3, 0.2, 0},  // a backward play turned forward
      {1.0, 0.2, false, -2.0, 0.2, 0.1, 0},  // back at double pace
      {1.0, 0.2, true, -1.0, 0.2, 0.2, 0},   // stopped part-way
      {1.0, 0.1, false, 0.5, 0.1, 0.8, 1},   // same way at half pace
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} for {}, then {}", c.firstSpeed, c.firstRun, c.secondSpeed));
    journal.clear();
    // The case before this one ran the clip to its end, so this Play starts afresh from the edge
    // its direction begins at.
    animation.Play("flip", c.firstSpeed);
    engine.Step(c.firstRun);
    if (c.stopFirst) {
      animation.Stop();
      // Time that passes while the clip is stopped must not move it; the check after the second
      // Play would show it.
      engine.Step(0.3);
      EXPECT_FALSE(animation.IsPlaying());
    }
    animation.Play("flip", c.secondSpeed);
    EXPECT_NEAR(animation.ClipTime(), c.clipTimeAtSwitch, 1e-9);

    // Two steps bracket the expected end, one stopping 0.01 seconds short of it and one going 0.01
    // past, so both an early and a late finish fail.
    engine.Step(c.secondRun - 0.01);
    EXPECT_TRUE(animation.IsPlaying()) << "ended early";
    engine.Step(0.02);
    EXPECT_FALSE(animation.IsPlaying()) << "did not end in time";
    EXPECT_DOUBLE_EQ(animation.ClipTime(), c.secondSpeed > 0.0 ? 0.5 : 0.0);
    EXPECT_EQ(journal.size(), c.turnEvents);
  }
}

TEST_F(AnimationTest, AnotherClipOrAFinishedOneStartsFromItsEdge) {
  animation.Play("flip");
  engine.Step(0.2);
  animation.Play("slide", -1.0);
  EXPECT_TRUE(animation.IsPlaying("slide"));
  EXPECT_DOUBLE_EQ(animation.ClipTime(), 1.0);
  engine.Step(0.25);
  // Backward from 1.0 for 0.25 seconds leaves the slide at 0.75, hence 7.5.
  EXPECT_FLOAT_EQ(card.GetTransform().LocalPosition().x, 7.5f);
  // The slide has no scale track, so the width stays as the flip left it at 0.2: 1 - 0.2 / 0.25.
  EXPECT_FLOAT_EQ(ScaleX(), 0.2f) << "the flip's pose stays where it was left";

  engine.Advance(1.0);
  animation.Play("slide", -1.0);
  EXPECT_DOUBLE_EQ(animation.ClipTime(), 1.0) << "a finished backward clip plays again";
  animation.Stop();
  animation.Play("flip");
  engine.Advance(1.0);
  animation.Play("flip");
  EXPECT_DOUBLE_EQ(animation.ClipTime(), 0.0) << "a finished forward clip plays again";
}

TEST_F(AnimationTest, BadNamesSpeedsAndClipsAreLoggedAndChangeNothing) {
  const platform::testing::LogCapture log;
  animation.Play("flip");
  engine.Step(0.125);

  animation.Play("fold");
  animation.Sample("fold", 0.0);
  animation.Play("flip", 0.0);
  animation.AddClip({"flip", 9.0, {}, {}});
  animation.AddClip({"fold", -1.0, {}, {}});

  EXPECT_TRUE(log.Has(spdlog::level::warn, "card", "fold")) << log.Text();
  // One warning for each refused call: an unknown name to Play, the same to Sample, a speed of
  // zero, a clip name already taken and a negative length.
  EXPECT_EQ(log.CountFrom(spdlog::level::warn), 5U) << log.Text();
  EXPECT_FALSE(animation.HasClip("fold"));
  EXPECT_TRUE(animation.IsPlaying("flip"));
  // The flip goes on from 0.125 as if none of those calls had been made, and reaches its middle at
  // 0.25.
  engine.Step(0.125);
  EXPECT_DOUBLE_EQ(animation.ClipTime(), 0.25);
  EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
}

TEST_F(AnimationTest, AClipOfLengthZeroAppliesItsStateAndFiresAtOnce) {
  animation.AddClip({"snap",
                     0.0,
                     {Track(AnimatedProperty::LocalPosition, {{0.0, {2, 3, 0}}}),
                      Track(AnimatedProperty::LocalRotation, {{0.0, {90, 0, 0}}})},
                     {Note(0.0, "snap")}});
  // With a length of zero both edges are the same point, so forward and backward must behave
  // alike.
  for (const double speed : {1.0, -1.0}) {
    SCOPED_TRACE(speed);
    journal.clear();
    // Moves the card away from the clip's position, so the second pass cannot succeed on the pose
    // left by the first.
    card.GetTransform().SetLocalPosition({});
    animation.Play("snap", speed);
    EXPECT_FLOAT_EQ(card.GetTransform().LocalPosition().x, 0.0f) << "applied on the next Update";

    engine.Step(kFrame);
    EXPECT_EQ(card.GetTransform().LocalPosition(), (Vector3{2, 3, 0}));
    EXPECT_FLOAT_EQ(card.GetTransform().LocalRotation(), 90.0f);
    EXPECT_EQ(journal, (Journal{"snap@0.000"}));
    EXPECT_FALSE(animation.IsPlaying());
    engine.Step(kFrame);
    EXPECT_EQ(journal.size(), 1U);
  }
}

TEST_F(AnimationTest, EmptyTracksAreNeverAppliedAndRotationReadsDegreesFromX) {
  // A track without keys has no value to give, so the position set below must survive. The 7s in y
  // and z would show up in the angle if rotation read them.
  animation.AddClip(
      {"turn",
       1.0,
       {Track(AnimatedProperty::LocalPosition, {}),
        Track(AnimatedProperty::LocalRotation, {{0.0, {0, 7, 7}}, {1.0, {90, 7, 7}}})},
       {}});
  card.GetTransform().SetLocalPosition({3, 4, 5});
  animation.Play("turn");
  engine.Step(0.5);
  EXPECT_FLOAT_EQ(card.GetTransform().LocalRotation(), 45.0f);
  EXPECT_EQ(card.GetTransform().LocalPosition(), (Vector3{3, 4, 5}));
}

TEST_F(AnimationTest, SampleAppliesAPointWithoutEventsOrPlaying) {
  animation.Sample("flip", 0.125);
  EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
  animation.Sample("flip", 0.3);  // jumps over the event
  EXPECT_FLOAT_EQ(ScaleX(), 0.2f);
  EXPECT_FALSE(animation.IsPlaying());
  engine.Advance(1.0);
  EXPECT_DOUBLE_EQ(animation.ClipTime(), 0.3);
  EXPECT_TRUE(journal.empty());

  // A time past the end is clamped to the clip's length of 0.5.
  animation.Sample("flip", 7.0);
  EXPECT_DOUBLE_EQ(animation.ClipTime(), 0.5);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);

  animation.Sample("flip", 0.3);
  animation.Play("flip", -1.0);  // goes back from the sampled point
  engine.Step(0.1);
  EXPECT_NEAR(animation.ClipTime(), 0.2, 1e-9);
  // Going from 0.3 to 0.2 crosses the event at 0.25. Sampling moved the clip past that point
  // earlier without firing it.
  EXPECT_EQ(journal, (Journal{"turn@0.200"}));

  animation.Sample("flip", 0.4);  // seeks the clip being played
  // Seeking keeps the direction: the clip is still playing backward, so 0.4 becomes 0.3.
  engine.Step(0.1);
  EXPECT_NEAR(animation.ClipTime(), 0.3, 1e-9);
  EXPECT_TRUE(animation.IsPlaying("flip"));

  animation.Sample("slide", 0.5);  // shows another clip: the flip stops
  EXPECT_FALSE(animation.IsPlaying());
  engine.Step(0.1);
  // The last flip pose was the one at 0.3, a width of 0.05 / 0.25 = 0.2, and the step after the
  // slide was sampled must leave it alone.
  EXPECT_FLOAT_EQ(ScaleX(), 0.2f);
  EXPECT_FLOAT_EQ(card.GetTransform().LocalPosition().x, 5.0f);
}

TEST_F(AnimationTest, AnEventThatPlaysAnotherClipDropsTheRestOfTheOldClip) {
  animation.AddClip(
      {"deal",
       0.5,
       {},
       {{0.25, [this] { animation.Play("slide"); }}, Note(0.3, "late"), Note(0.5, "end")}});
  animation.Play("deal");
  engine.Step(1.0);  // crosses every event of the deal in one step

  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(animation.IsPlaying("slide")) << "the deal's end must not stop the slide";
  // The rest of the long step is not passed on to the new clip, which starts moving with the next
  // step.
  EXPECT_DOUBLE_EQ(animation.ClipTime(), 0.0);
  engine.Step(0.25);
  EXPECT_FLOAT_EQ(card.GetTransform().LocalPosition().x, 2.5f);
}

TEST_F(AnimationTest, AnEventThatStopsItsClipDropsTheRestAndLeavesItThere) {
  animation.AddClip({"deal", 0.5, {}, {{0.25, [this] { animation.Stop(); }}, Note(0.3, "late")}});
  animation.Play("deal");
  engine.Step(0.4);
  EXPECT_FALSE(animation.IsPlaying());
  // The step had already moved the clip to 0.4 when the event at 0.25 fired, so stopping leaves it
  // at 0.4 and does not take it back.
  EXPECT_DOUBLE_EQ(animation.ClipTime(), 0.4);
  engine.Advance(1.0);
  EXPECT_TRUE(journal.empty());
}

// Each end reverses the clip from an event: the turning event fires once per turn.
TEST_F(AnimationTest, EventsAtTheEndsCanBounceTheClipBackAndForth) {
  AnimationEvent atEnd = Note(0.5, "end");
  AnimationEvent atStart = Note(0.0, "start");
  // The capture copies the old callback before the new one replaces it, so the wrapper calls the
  // note and not itself.
  atEnd.call = [this, note = atEnd.call] {
    note();
    animation.Play("bounce", -1.0);
  };
  atStart.call = [this, note = atStart.call] {
    note();
    animation.Play("bounce", 1.0);
  };
  animation.AddClip({"bounce", 0.5, {}, {atStart, atEnd}});

  animation.Play("bounce");
  engine.Step(0.4);  // fires the start event as the first step begins at 0
  journal.clear();
  // The steps reach 0.5, 0.3, 0.1, 0, 0.2, 0.4 and 0.5. Overshoot at an end is dropped, and the
  // event that turned the clip does not fire again as it leaves that end.
  for (int step = 0; step < 7; ++step) {
    engine.Step(0.2);
  }
  EXPECT_EQ(journal, (Journal{"end@0.500", "start@0.000", "end@0.500"}));
  EXPECT_TRUE(animation.IsPlaying("bounce"));
}

TEST_F(AnimationTest, AnEventMayDestroyItsObject) {
  animation.AddClip(
      {"discard", 0.5, {}, {{0.25, [this] { engine.Destroy(card); }}, Note(0.3, "late")}});
  animation.Play("discard");
  engine.Step(1.0);
  EXPECT_EQ(engine.Find("card"), nullptr);
  EXPECT_EQ(journal, (Journal{"late@0.500"})) << "the object lives to the end of the frame";
}

TEST_F(AnimationTest, AnEventThatFreesItsObjectAtOnceEndsTheStep) {
  engine.RegisterScene("Lobby", [](Engine&) {});
  // The event reads its own capture after the switch has freed the clip that held it.
  const auto leave = [this, note = std::string("left the table for the lobby")] {
    // Switches the scene inside the event, unlike Destroy, which lets the frame finish. The step
    // must not touch the animation after this call returns, which is why the event at 0.3 is never
    // reached.
    engine.LoadFirstScene("Lobby");
    journal.push_back(note);
  };
  animation.AddClip(
      {"leave", 0.5, {}, {{0.25, leave}, {0.3, [this] { journal.push_back("late"); }}}});
  animation.Play("leave");
  engine.Step(1.0);  // the scene switch frees the card inside the step
  // The card and animation references now point to freed objects, so the checks use the engine and
  // the journal alone.
  EXPECT_EQ(engine.Find("card"), nullptr);
  EXPECT_EQ(journal, (Journal{"left the table for the lobby"}));
}

TEST_F(AnimationTest, AnIdleAnimationLetsTheClockJump) {
  auto frames = [this] { return engine.GetClock().FrameCount(); };
  engine.Advance(100.0);
  EXPECT_LE(frames(), 2) << "a fresh animation asks for no frames after its start";

  animation.Play("flip");
  std::int64_t before = frames();
  engine.Advance(0.25);
  // A quarter of a second at 60 frames a second is 15 frames.
  EXPECT_GE(frames() - before, 15) << "a playing animation runs every frame";
  engine.Step(1.0);  // ends the clip in this frame
  EXPECT_FALSE(animation.IsPlaying());

  before = frames();
  engine.Advance(100.0);
  EXPECT_EQ(frames() - before, 1) << "a finished animation asks for no frames: one jump";
  // The spans add up to 100 + 0.25 + 1 + 100 = 201.25, so jumping over idle time loses none of it.
  EXPECT_NEAR(engine.GetClock().Time(), 201.25, 1e-6);
}

}  // namespace
}  // namespace engine::testing

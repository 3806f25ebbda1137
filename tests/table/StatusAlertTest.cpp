/*
 * Checks the timing of the table's result alerts by moving the engine clock to just before and
 * just after each expected change. The fixture puts a sound controller and one alert into a bare
 * engine; the tests then watch which objects are active, which still exist and which sound sources
 * have appeared under the controller.
 */
#include "table/StatusAlert.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "presentation/AudioController.h"
#include "table/BustScript.h"
#include "table/WonScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace table {
namespace {

class StatusAlertTest : public ::testing::Test {
 protected:
  double Now() const { return engine.GetClock().Time(); }
  void AdvanceTo(double time) { engine.Advance(time - Now()); }
  // Passing true takes in inactive objects too, so an empty list means that no source was made at
  // all.
  std::vector<engine::AudioSource*> Sounds() {
    std::vector<engine::AudioSource*> sources;
    audio.GetGameObject().GetComponentsInChildren(sources, true);
    return sources;
  }

  // The engine has to stay the first member: the ones below are created in it, and members are
  // initialised in the order of their declaration.
  engine::Engine engine;
  presentation::AudioController& audio =
      engine.CreateObject("AudioController").AddComponent<presentation::AudioController>();
  engine::GameObject& alert = engine.CreateObject("Busted");
  StatusAlert& status = alert.AddComponent<StatusAlert>();
};

TEST_F(StatusAlertTest, TheAlertShowsWithItsSoundAndItsPartsComeAndGoAfterIt) {
  status.AlertSound = engine::MakeAudioClip("Busted", 1.0f);
  engine::GameObject& cross = engine.CreateObject("BustCross", &alert);
  cross.AddComponent<BustScript>();
  // The id outlives the object. Once the cross is destroyed its reference must not be used, while
  // Find simply answers null.
  const engine::ObjectId crossId = cross.Id();
  const double made = Now();

  AdvanceTo(made + 0.29);
  EXPECT_FALSE(alert.ActiveSelf());
  EXPECT_TRUE(Sounds().empty());
  AdvanceTo(made + 0.35);
  ASSERT_TRUE(alert.ActiveSelf());
  ASSERT_EQ(Sounds().size(), 1U);
  EXPECT_EQ(Sounds().front()->Clip(), status.AlertSound);
  EXPECT_FALSE(Sounds().front()->Loop());
  EXPECT_FLOAT_EQ(Sounds().front()->Volume(), 1.0f);

  // The cross is timed from the alert's appearance, not from its creation: it shows after about 1
  // second and is gone after about 3.
  const double shown = Now();
  AdvanceTo(shown + 0.95);
  EXPECT_FALSE(cross.ActiveSelf()) << "the cross comes a second after the alert";
  AdvanceTo(shown + 1.05);
  EXPECT_TRUE(cross.ActiveSelf());
  AdvanceTo(shown + 2.95);
  EXPECT_NE(engine::Object::Find(crossId), nullptr);
  AdvanceTo(shown + 3.1);
  EXPECT_EQ(engine::Object::Find(crossId), nullptr) << "and goes two seconds later";
  EXPECT_TRUE(alert.ActiveSelf()) << "the alert stays until it is removed";

  const engine::ObjectId alertId = alert.Id();
  status.SelfDestroy();
  engine.Step(engine.FrameLength());
  EXPECT_EQ(engine::Object::Find(alertId), nullptr);
}

TEST_F(StatusAlertTest, WithTheSoundSwitchedOffTheAlertIsSilent) {
  // The clip is set as in the test above, so the silence comes from the switch and not from a
  // missing sound.
  status.AlertSound = engine::MakeAudioClip("Busted", 1.0f);
  audio.ChangeSoundStatusTo(false);
  engine.Advance(0.5);
  EXPECT_TRUE(alert.ActiveSelf());
  EXPECT_TRUE(Sounds().empty());
}

TEST(WonScriptTest, APartOfTheWinAlertGoesAfterItsDelay) {
  engine::Engine engine;
  engine::GameObject& coins = engine.CreateObject("WinCoins");
  coins.AddComponent<WonScript>().DestroyDelay = 1.5f;
  const engine::ObjectId id = coins.Id();
  engine.Advance(1.4);
  EXPECT_NE(engine::Object::Find(id), nullptr);
  engine.Advance(0.2);
  EXPECT_EQ(engine::Object::Find(id), nullptr);
}

}  // namespace
}  // namespace table

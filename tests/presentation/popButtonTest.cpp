/*
 * Checks how a press on a button travels through the popup part on the same object to the handlers
 * of a shared event, carrying that part's answer. The event belongs to the current engine, so
 * which engine is current when a handler is added or a button pressed decides who hears it.
 * Handlers write into answer lists that the tests compare at the end.
 */
#include "presentation/popButton.h"

#include "engine/Button.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace presentation {
namespace {

using core::PopupButtonType;
using Answers = std::vector<PopupButtonType>;

class popButtonTest : public ::testing::Test {
 protected:
  engine::Button& MakeButton(const char* name, PopupButtonType type) {
    engine::GameObject& object = engine.CreateObject(name);
    engine::Button& press = object.AddComponent<engine::Button>();
    object.AddComponent<popButton>().MyType = type;
    return press;
  }
  // The handler keeps a reference to the list, a local of the test, so no press may follow once
  // that list is gone. The id is kept because removal needs it.
  void Listen(Answers& answers) {
    handlers.push_back(popButton::OnButtonClick->Add(
        [&answers](PopupButtonType type) { answers.push_back(type); }));
  }

  engine::Engine engine;
  std::vector<engine::ListenerList<PopupButtonType>::Id> handlers;
};

TEST_F(popButtonTest, APressReachesEveryHandlerWithTheButtonsAnswerUntilItIsRemoved) {
  engine::Button& yes = MakeButton("YesButton", PopupButtonType::Yes);
  engine::Button& no = MakeButton("NoButton", PopupButtonType::No);
  Answers first;
  Answers second;
  Listen(first);
  Listen(second);

  yes.Press();
  no.Press();
  // Only the first list stops here, so the last press makes the second list one answer longer.
  popButton::OnButtonClick->Remove(handlers.front());
  yes.Press();

  EXPECT_EQ(first, (Answers{PopupButtonType::Yes, PopupButtonType::No}));
  EXPECT_EQ(second, (Answers{PopupButtonType::Yes, PopupButtonType::No, PopupButtonType::Yes}));
}

TEST_F(popButtonTest, AButtonWithoutItsPopupPartRaisesNothing) {
  engine::Button& yes = MakeButton("YesButton", PopupButtonType::Yes);
  Answers answers;
  Listen(answers);
  engine.Destroy(*yes.GetGameObject().GetComponent<popButton>());
  // A frame runs between the destruction and the press, so the press meets a button whose popup
  // part is gone.
  engine.Step(engine.FrameLength());
  yes.Press();
  EXPECT_TRUE(answers.empty());
}

TEST_F(popButtonTest, EachEngineHasItsOwnEventSoAPressNeverReachesAnotherEnginesHandlers) {
  engine::Button& yes = MakeButton("YesButton", PopupButtonType::Yes);
  Answers here;
  Listen(here);
  engine::Engine other;  // made later: current outside any frame
  engine::GameObject& object = other.CreateObject("OtherYesButton");
  engine::Button& otherYes = object.AddComponent<engine::Button>();
  object.AddComponent<popButton>().MyType = PopupButtonType::No;
  Answers there;
  popButton::OnButtonClick->Add([&there](PopupButtonType type) { there.push_back(type); });

  otherYes.Press();
  {
    // The other engine is current until this scope makes the fixture's engine current again for
    // one press.
    const engine::Engine::Scope scope(engine);
    yes.Press();
  }

  EXPECT_EQ(here, (Answers{PopupButtonType::Yes}));
  EXPECT_EQ(there, (Answers{PopupButtonType::No}));
}

}  // namespace
}  // namespace presentation

/*
 * Tests the free-chips popup inside a headless lobby. Shares are driven through the lobby's button
 * and read back from the stored "ShareCount" and the alert text, while opening and closing are
 * followed through the object's active state. The class constructor makes a first lobby visit, so
 * the popup is there before a test body runs.
 */
#include "LobbyFixture.h"

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "lobby/FreeChipsPopup.h"

namespace lobby::testing {
namespace {

class FreeChipsPopupTest : public LobbyFixture {
 protected:
  FreeChipsPopupTest() { StartLobbyOn(2025y / March / 10); }

  FreeChipsPopup& Popup() { return Control<FreeChipsPopup>("FreeChipsPopup"); }
  bool Open() { return Popup().GetGameObject().ActiveSelf(); }
};

TEST_F(FreeChipsPopupTest, TwentySharesAreCountedAndTheTwentyFirstIsRefused) {
  auto& share = Control<engine::Button>("ShareButton");
  Popup().SetObjectStatusIs(true);
  for (int shares = 1; shares <= FreeChipsPopup::kShareLimit; ++shares) {
    ASSERT_TRUE(share.Press());
    ASSERT_EQ(Stored("ShareCount"), shares);
  }
  // Without a social network each share says so, but every one is counted.
  EXPECT_NE(AlertText().find("cannot be reached"), std::string::npos);

  // The press itself succeeds; the refusal shows in the unchanged count and the alert.
  ASSERT_TRUE(share.Press());
  EXPECT_EQ(Stored("ShareCount"), FreeChipsPopup::kShareLimit);
  EXPECT_EQ(AlertText(), "Share limit Reached!");

  StartLobbyOn(2025y / March / 11);
  EXPECT_EQ(Stored("ShareCount"), 0) << "a newly counted day allows sharing again";
  // `share` was looked up in the earlier visit's lobby, so the popup is fetched anew here.
  Popup().FaceBookShare();
  EXPECT_EQ(Stored("ShareCount"), 1);
}

TEST_F(FreeChipsPopupTest, ThePopupOpensWithItsSoundAndClosesOnlyOnceItsClipHasRunBack) {
  EXPECT_FALSE(Open()) << "hidden when the lobby starts";
  ASSERT_TRUE(Control<engine::Button>("FreeCoinsButton").Press());
  EXPECT_TRUE(Open());
  const auto* sound = Popup().GetGameObject().GetComponent<engine::AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_EQ(sound->Clip(), Popup().PopupClip);
  engine.Advance(0.5);

  ASSERT_TRUE(Control<engine::Button>("CloseButton").Press());
  const double clip = Popup().PopupAnim->ClipLength(presentation::AnimatedPopup::kClipName);
  ASSERT_GT(clip, 0.0);
  // Half a clip and then a whole one add up to 1.5 clip lengths, well past the end.
  engine.Advance(clip * 0.5);
  EXPECT_TRUE(Open()) << "still closing";
  engine.Advance(clip);
  EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace lobby::testing

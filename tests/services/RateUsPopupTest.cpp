/*
 * Checks when the rating popup appears in the lobby, where its submit button leads and how the
 * feedback mail's address is escaped. The fixture swaps in a device held in memory and a mail
 * opener that only records, so opened pages and mails can be counted. VisitLobbyAfter stores a
 * hand count and then starts the lobby, which is when the popup decides whether to ask. The tests
 * press controls by name and read back the stars, the addresses and the "Rated" preference.
 */
#include "services/RateUsPopup.h"

#include "engine/AppServices.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/MemoryDevice.h"
#include "lobby/LobbyFixture.h"
#include "platform/DesktopFacts.h"
#include "services/OperatorSettings.h"
#include "services/OutsideServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace services {
namespace {

using namespace std::chrono;

// Undoes the percent-escaping, for checking that a field carries exactly its text.
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two digits after the sign; a sign closer to the end is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      // For "%26" the digits "26" are read in base 16, giving 38, which is "&".
      plain += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      // Skips the two digits; the loop's own step skips the sign.
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

TEST(RateUsPopupEscapeTest, EveryCharacterOutsideTheUnreservedSetIsEscaped) {
  // Escaping goes byte by byte, so an accented letter of two UTF-8 bytes becomes two escapes. A
  // space becomes %20 and a plus %2B, which keeps them apart, and the percent sign is escaped too.
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"two words", "two%20words"},
      {"line\nbreak\r\n", "line%0Abreak%0D%0A"},
      {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
      {"1+1", "1%2B1"},
      {"100%", "100%25"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {"", ""},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(RateUsPopup::MyEscapeURL(entry.text), entry.escaped) << entry.text;
  }
}

TEST(RateUsPopupEscapeTest, TheFeedbackMailCarriesItsFieldsAndNothingMore) {
  OperatorSettings settings;
  // This address and the model below hold characters with a meaning in a mail link: "?", "=", "&"
  // and a line break.
  settings.feedbackAddress = "help?cc=all@studio.test";
  platform::DesktopFacts facts;
  facts.uniqueIdentifier = "0123abcd";
  facts.platformName = "Linux";
  facts.model = "Box & Co\nBcc: all@studio.test";
  facts.operatingSystem = "Linux 6.1 x86_64";
  const std::string mail = RateUsPopup::FeedbackMail(settings, facts);

  // In the address the "@" stays as it is, while in the body it becomes %40.
  const std::string start = "mailto:help%3Fcc%3Dall@studio.test?subject=";
  ASSERT_TRUE(mail.starts_with(start)) << mail;
  EXPECT_EQ(mail.find_first_of(" \n\r"), std::string::npos) << mail;
  // One "?" opens the fields and one "&" parts them: nothing in a value can add another.
  ASSERT_EQ(std::count(mail.begin(), mail.end(), '?'), 1);
  ASSERT_EQ(std::count(mail.begin(), mail.end(), '&'), 1);
  const std::size_t body = mail.find("&body=");
  ASSERT_NE(body, std::string::npos);
  EXPECT_EQ(mail.substr(start.size(), body - start.size()),
            "FEEDBACK%2FSUGGESTION%20OF%20BLACKJACK");
  // The 6 is the length of "&body=". Unescaping gives back the model's "&" and line break, so
  // escaping loses nothing.
  EXPECT_EQ(Unescaped(mail.substr(body + 6)),
            "Please Enter your message here\n\n\n\n\n******________******\n\nPlease Do Not Modify "
            "This\n\nUnique_Name :0123abcd\n\nPlatform :Linux\n\nModel : Box & Co\nBcc: "
            "all@studio.test\n\nOS : Linux 6.1 x86_64\n\n******________******");
  EXPECT_NE(mail.find("Box%20%26%20Co%0ABcc%3A%20all%40studio.test"), std::string::npos);
}

class RateUsPopupTest : public lobby::testing::LobbyFixture {
 protected:
  RateUsPopupTest() {
    auto device = std::make_unique<engine::MemoryDevice>();
    device_ = device.get();
    engine::AppServices::Of(engine).SetDevice(std::move(device));
    OutsideServices& outside = OutsideServices::Of(engine);
    OperatorSettings settings;
    settings.storePage = "https://store.test/details?id=bj";
    settings.feedbackAddress = "help@studio.test";
    outside.SetSettings(settings);
    // Keeps the address in `mails_` and opens no mail program.
    outside.SetMailOpener([this](std::string_view address) {
      mails_.emplace_back(address);
      return true;
    });
  }

  void VisitLobbyAfter(int hands, int day = 10) {
    // Stored before the lobby starts, because the popup reads it then.
    engine.Preferences().SetInt("TotalGameCount", hands);
    StartLobbyOn(2025y / March / day);
  }

  // Looked up on each call, since a reference kept across a second StartLobbyOn could belong to
  // the earlier lobby's popup.
  RateUsPopup& Popup() { return *engine.FindObjectOfType<RateUsPopup>(true); }
  bool Shown() { return Popup().GetGameObject().ActiveSelf(); }
  void Press(const char* name) { ASSERT_TRUE(Control<engine::Button>(name).Press()) << name; }
  int GoldenStars() {
    int golden = 0;
    for (const auto& star : Popup().StarButton) {
      // The comparison adds 1 for a star showing the golden sprite and 0 for another.
      golden +=
          star->GetGameObject().GetComponent<engine::Image>()->GetSprite() == Popup().GoldenStar;
    }
    return golden;
  }

  engine::MemoryDevice* device_ = nullptr;  // owned by the app's services
  std::vector<std::string> mails_;
};

TEST_F(RateUsPopupTest, ItAsksAfterMoreThanTenHandsOnEveryFourthUntilRated) {
  // 12 and 16 are above ten and divide by four. 0 divides by four but is not above ten, 14 is
  // above ten but does not divide, and the last case would ask if it were not rated already.
  const struct {
    int hands;
    int rated;
    bool asks;
  } cases[] = {
      {10, 0, false}, {12, 0, true}, {13, 0, false}, {14, 0, false},
      {15, 0, false}, {16, 0, true}, {0, 0, false},  {16, 1, false},
  };
  for (const auto& visit : cases) {
    SCOPED_TRACE(testing::Message() << visit.hands << " hands, Rated " << visit.rated);
    // The cases share one engine, so each writes both preferences before its visit.
    engine.Preferences().SetInt("Rated", visit.rated);
    VisitLobbyAfter(visit.hands);
    EXPECT_EQ(Shown(), visit.asks);
  }
}

TEST_F(RateUsPopupTest, FiveStarsOpenTheStorePageAndEndTheAsking) {
  VisitLobbyAfter(12);
  ASSERT_TRUE(Shown());
  Press("Star5");
  EXPECT_EQ(Popup().RatingIndex, 5);
  EXPECT_EQ(GoldenStars(), 5);
  Press("RateSubmitButton");
  EXPECT_EQ(device_->OpenedAddresses(),
            std::vector<std::string>{"https://store.test/details?id=bj"});
  EXPECT_TRUE(mails_.empty());
  EXPECT_EQ(engine.Preferences().GetInt("Rated"), 1);
  EXPECT_EQ(Popup().RatingIndex, 0);
  // Submitting only starts the closing clip; the popup turns inactive once it has played.
  engine.Advance(1.0);
  EXPECT_FALSE(Shown()) << "closed with its clip";

  // 16 hands would bring the question back if "Rated" were still 0.
  VisitLobbyAfter(16, 11);
  EXPECT_FALSE(Shown()) << "never again";
}

TEST_F(RateUsPopupTest, TheStarsFollowThePointerAndFallBackToTheChoiceAsItLeaves) {
  VisitLobbyAfter(12);
  ASSERT_TRUE(Shown());
  Press("Star2");
  auto& fourth = Control<engine::Button>("Star4");
  fourth.SetHovered(true);  // the pointer comes over the fourth star
  EXPECT_EQ(GoldenStars(), 4);
  EXPECT_EQ(Popup().RatingIndex, 2) << "a preview chooses nothing";
  fourth.SetHovered(false);
  EXPECT_EQ(GoldenStars(), 2);
}

TEST_F(RateUsPopupTest, FewerStarsOrNoneOpenTheFeedbackMail) {
  VisitLobbyAfter(12);
  Press("Star5");
  // The later press replaces the choice, so the golden stars drop from five to three.
  Press("Star3");  // what the stars show when submitting decides
  EXPECT_EQ(GoldenStars(), 3);
  Press("RateSubmitButton");
  ASSERT_EQ(mails_.size(), 1u);
  EXPECT_TRUE(mails_[0].starts_with("mailto:help@studio.test?subject=FEEDBACK%2F")) << mails_[0];
  EXPECT_TRUE(device_->OpenedAddresses().empty());
  // Left at 0, which is why the visit at 16 hands asks again.
  EXPECT_EQ(engine.Preferences().GetInt("Rated"), 0);

  VisitLobbyAfter(16, 11);
  ASSERT_TRUE(Shown()) << "still asked";
  EXPECT_EQ(GoldenStars(), 0);
  Press("RateSubmitButton");
  EXPECT_EQ(mails_.size(), 2u) << "no star chosen";
}

TEST_F(RateUsPopupTest, LaterClosesWithoutAnythingOpened) {
  VisitLobbyAfter(12);
  Press("Star4");
  Press("RateLaterButton");
  // The choice is dropped at once, while hiding waits for the clip.
  EXPECT_EQ(Popup().RatingIndex, 0);
  engine.Advance(1.0);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(mails_.empty());
  EXPECT_TRUE(device_->OpenedAddresses().empty());
}

}  // namespace
}  // namespace services

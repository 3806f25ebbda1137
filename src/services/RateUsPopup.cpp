/*
 * Decides at scene start whether to ask for a rating, paints the stars and acts on the answer: a
 * golden fifth star leads to the store page, anything less to a feedback e-mail. RatingIndex holds
 * the clicked rating, while hovering only repaints. The mail address is built from the operator's
 * settings and the facts about this computer, with its parts percent-escaped.
 */
#include "services/RateUsPopup.h"

#include "core/PreferenceKeys.h"
#include "engine/AppServices.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "platform/DesktopFacts.h"
#include "services/OperatorSettings.h"
#include "services/OutsideServices.h"

#include <array>

namespace services {
namespace {

constexpr int kHandsBeforeAsking = 10;  // asked only after more hands than this
constexpr int kHandsBetweenAsks = 4;

// ASCII only, whatever the locale says a letter is.
bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

engine::Image* StarPicture(const engine::Weak<engine::Button>& star) {
  engine::Button* button = star.Get();
  // Null for a missing star as well as for one without an image; both callers check.
  return button != nullptr ? button->GetGameObject().GetComponent<engine::Image>() : nullptr;
}

// The address keeps its one "@"; both of its sides are escaped like any other text.
std::string EscapedMailbox(std::string_view address) {
  // Splits at the first "@"; a further one would be escaped to "%40".
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos) {
    return RateUsPopup::MyEscapeURL(address);
  }
  return RateUsPopup::MyEscapeURL(address.substr(0, at)) + "@" +
         RateUsPopup::MyEscapeURL(address.substr(at + 1));
}

}  // namespace

void RateUsPopup::Start() {
  const engine::PreferenceStore& preferences = GetEngine().Preferences();
  const int hands = preferences.GetInt(core::PreferenceKeys::kTotalGameCount);
  // With more than 10 hands required and a multiple of 4, the popup asks at 12, 16, 20 and so on,
  // until kRated is 1.
  const bool ask = preferences.GetInt(core::PreferenceKeys::kRated) != 1 &&
                   hands > kHandsBeforeAsking && hands % kHandsBetweenAsks == 0;
  if (!ask) {
    DisablePopUp();
  }
}

void RateUsPopup::ClickedStar(int n) {
  RatingIndex = n;
  ChangeStar(n);
}

void RateUsPopup::OverStar(int n) { ChangeStar(n); }

void RateUsPopup::MouseOut() { ChangeStar(RatingIndex); }

void RateUsPopup::ChangeStar(int n) {
  for (std::size_t i = 0; i < StarButton.size(); ++i) {
    if (engine::Image* picture = StarPicture(StarButton[i]); picture != nullptr) {
      // For n = 3 the indexes 0, 1 and 2 turn golden; n = 0 empties every star.
      picture->SetSprite(static_cast<int>(i) < n ? GoldenStar : EmptyStar);
    }
  }
}

// Judges by the sprite on show, not by RatingIndex, so the last repaint counts. Without the null
// test on GoldenStar, an unset sprite on both sides would compare equal and pass as golden.
bool RateUsPopup::FifthStarIsGolden() const {
  if (StarButton.size() < kStarCount) {
    return false;
  }
  const engine::Image* fifth = StarPicture(StarButton[kStarCount - 1]);
  return fifth != nullptr && GoldenStar != nullptr && fifth->GetSprite() == GoldenStar;
}

void RateUsPopup::SendRatingIndex() {
  if (FifthStarIsGolden()) {
    engine::Engine& engine = GetEngine();
    engine::AppServices::Of(engine).GetDevice().OpenAddress(
        OutsideServices::Of(engine).Settings().storePage);
    // Start reads this mark and stops asking. The e-mail branch does not set it, so the popup can
    // return.
    engine.Preferences().SetInt(core::PreferenceKeys::kRated, 1);
  } else {
    SendEmail();
  }
  RatingIndex = 0;
  SetObjectStatusTo(false);
}

void RateUsPopup::SendEmail() {
  OutsideServices& services = OutsideServices::Of(GetEngine());
  services.OpenMail(FeedbackMail(services.Settings(), services.Facts()));
}

void RateUsPopup::SetObjectStatusIs(bool status) {
  RatingIndex = 0;
  SetObjectStatusTo(status);
}

void RateUsPopup::SetObjectStatusTo(bool status) {
  if (status) {
    ShowAnimated();
  } else {
    HideAnimated();
  }
}

// Works byte by byte: "@" (0x40) becomes "%40", a line break "%0A", and a two-byte UTF-8 letter
// two escapes. The unsigned byte matters, as a negative char would index outside kHex.
std::string RateUsPopup::MyEscapeURL(std::string_view text) {
  constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                      '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    }
  }
  return escaped;
}

std::string RateUsPopup::FeedbackMail(const OperatorSettings& settings,
                                      const platform::DesktopFacts& facts) {
  const std::string body =
      "Please Enter your message here\n\n\n\n\n******________******\n\nPlease Do Not Modify "
      "This\n\nUnique_Name :" +
      facts.uniqueIdentifier + "\n\nPlatform :" + facts.platformName +
      "\n\nModel : " + facts.model + "\n\nOS : " + facts.operatingSystem +
      "\n\n******________******";
  // Subject and body are escaped before they are joined, so an "&" in a model name cannot start a
  // new field.
  return "mailto:" + EscapedMailbox(settings.feedbackAddress) +
         "?subject=" + MyEscapeURL(kSubject) + "&body=" + MyEscapeURL(body);
}

}  // namespace services

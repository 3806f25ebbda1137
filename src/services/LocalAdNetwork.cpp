#include "services/LocalAdNetwork.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"

#include <fmt/format.h>

namespace services {

void LocalAdNetwork::Initialize(const std::string& appId) { appId_ = appId; }

void LocalAdNetwork::LoadAd(const std::string& unitId) {
  requestedUnit_ = unitId;
  loaded_ = false;
  // A network answers later, never inside the request; one answer serves the latest request.
  CancelInvoke(&LocalAdNetwork::AnswerLoad);
  Invoke(&LocalAdNetwork::AnswerLoad, 0.0);
}

void LocalAdNetwork::AnswerLoad() {
  std::string reason;
  if (appId_.empty()) {
    reason = "the network was not initialised";
  } else if (VideoCard.Get() == nullptr) {
    reason = "there is no card to show a video on";
  } else if (loadsFail_) {
    reason = "no ad to fill the unit";
  }
  if (!reason.empty()) {
    engine::Log().warn("ad unit \"{}\" failed to load: {}", requestedUnit_, reason);
    OnAdFailedToLoad.Notify(*this, reason);
    return;
  }
  loaded_ = true;
  OnAdLoaded.Notify(*this);
}

void LocalAdNetwork::Show() {
  engine::GameObject* card = VideoCard.Get();
  if (!loaded_ || showing_ || card == nullptr) {
    engine::Log().info("no video ad to show");
    return;
  }
  loaded_ = false;  // an ad plays once; the next one must be loaded again
  showing_ = true;
  SetCloseButtonShown(false);
  card->SetActive(true);
  card->SetAsLastSibling();
  StartCoroutine(PlayVideo());
}

// Real time: a video runs at its own pace, whatever the game's clock does meanwhile.
engine::Routine LocalAdNetwork::PlayVideo() {
  for (int left = kVideoSeconds; left > 0; --left) {
    if (engine::Text* text = CountdownText.Get(); text != nullptr) {
      text->SetText(fmt::format("Video ends in {} s", left));
    }
    co_await engine::WaitForSecondsRealtime{1.0};
  }
  if (engine::Text* text = CountdownText.Get(); text != nullptr) {
    text->SetText("Thanks for watching");
  }
  SetCloseButtonShown(true);
  OnAdRewarded.Notify(*this);
}

void LocalAdNetwork::CloseVideo() {
  if (!showing_) {
    return;
  }
  showing_ = false;
  StopAllCoroutines();  // a close before the end ends the video without its reward
  if (engine::GameObject* card = VideoCard.Get(); card != nullptr) {
    card->SetActive(false);
  }
  OnAdClosed.Notify(*this);
}

void LocalAdNetwork::SetCloseButtonShown(bool shown) {
  if (engine::Button* button = CloseButton.Get(); button != nullptr) {
    button->GetGameObject().SetActive(shown);
  }
}

}  // namespace services

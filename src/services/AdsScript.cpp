#include "services/AdsScript.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "lobby/AddCoins.h"
#include "presentation/BasicPopup.h"
#include "services/AdNetwork.h"
#include "table/PlayerManager.h"

namespace services {
namespace {

// A subscription that reaches the script only while it exists.
template <class... Args>
auto Calling(AdsScript& script, void (AdsScript::*handler)(Args...)) {
  return [target = engine::Weak<AdsScript>(script), handler](Args... args) {
    if (AdsScript* live = target.Get(); live != nullptr) {
      (live->*handler)(args...);
    }
  };
}

}  // namespace

// The operator's test identifiers stand in until the real accounts are configured.
AdsScript::AdsScript()
    : appID("local-ad-app"),
      rewardedAdID("local-rewarded-video"),
      videoAdID("local-plain-video"),
      gameId("local-video-game"),
      RewardPlacementId("FreeCoinsAd") {}

void AdsScript::Awake() {
  rewardedAd = GetGameObject().GetComponent<AdNetwork>();
  videoAd = rewardedAd;
  videoService_ = GetGameObject().GetComponent<VideoAdService>();
  if (rewardedAd == nullptr) {
    engine::Log().error("\"{}\" has no ad network; no video ads play", GetGameObject().Name());
  }
}

void AdsScript::Start() {
  if (videoService_ != nullptr) {
    videoService_->AddListener(*this);
    videoService_->Initialize(gameId, false);
  }
  RefreshAdButton();
  if (rewardedAd == nullptr) {
    return;
  }
  rewardedAd->Initialize(appID);
  // Both units load into the one instance, so the later request is the one answered.
  RequestRewardedAd();
  RequestVideoAd();
  Subscribe();
}

void AdsScript::Subscribe() {
  rewardedAd->OnAdLoaded.Add(Calling(*this, &AdsScript::HandleRewardBasedVideoLoaded));
  rewardedAd->OnAdFailedToLoad.Add(Calling(*this, &AdsScript::HandleRewardBasedVideoFailedToLoad));
  rewardedAd->OnAdRewarded.Add(Calling(*this, &AdsScript::HandleRewardBasedVideoRewarded));
  rewardedAd->OnAdClosed.Add(Calling(*this, &AdsScript::HandleRewardBasedVideoClosed));
  videoAd->OnAdLoaded.Add(Calling(*this, &AdsScript::HandleVideoLoaded));
  videoAd->OnAdFailedToLoad.Add(Calling(*this, &AdsScript::HandleVideoFailedToLoad));
  videoAd->OnAdRewarded.Add(Calling(*this, &AdsScript::HandleVideoRewarded));
  videoAd->OnAdClosed.Add(Calling(*this, &AdsScript::HandleVideoClosed));
}

void AdsScript::OnDestroy() {
  if (videoService_ != nullptr) {
    videoService_->RemoveListener(*this);
  }
}

void AdsScript::RequestRewardedAd() {
  if (rewardedAd != nullptr) {
    rewardedAd->LoadAd(rewardedAdID);
  }
}

void AdsScript::RequestVideoAd() {
  if (videoAd != nullptr) {
    videoAd->LoadAd(videoAdID);
  }
}

void AdsScript::ShowRewardedVideo() {
  if (rewardedAd == nullptr || !rewardedAd->IsLoaded()) {
    return;
  }
  isRewardedAd = true;
  rewardedAd->Show();
  RefreshAdButton();
}

void AdsScript::ShowVideo() {
  if (videoAd == nullptr || !videoAd->IsLoaded()) {
    return;
  }
  videoAd->Show();
  RefreshAdButton();
}

void AdsScript::HandleRewardBasedVideoLoaded() { RefreshAdButton(); }

void AdsScript::HandleRewardBasedVideoFailedToLoad(const std::string& /*reason*/) {
  RefreshAdButton();
}

// The event comes for every video watched to its end; only one asked for as rewarded pays.
void AdsScript::HandleRewardBasedVideoRewarded() {
  if (!isRewardedAd) {
    return;
  }
  GrantReward();
  HideAdPopup();
  isRewardedAd = false;
  is60sDelayCompleted = false;
  RefreshAdButton();
  StartCoroutine(Ad60Delay());
}

// A video closed before its reward leaves no claim on the next, plain one.
void AdsScript::HandleRewardBasedVideoClosed() {
  isRewardedAd = false;
  RequestRewardedAd();
}

// The plain video's own load and reward events change nothing: the rewarded handlers above
// hear the same events of the same instance.
void AdsScript::HandleVideoLoaded() {}

void AdsScript::HandleVideoFailedToLoad(const std::string& /*reason*/) {}

void AdsScript::HandleVideoRewarded() {}

void AdsScript::HandleVideoClosed() { RequestVideoAd(); }

engine::Routine AdsScript::Ad60Delay() {
  co_await engine::WaitForSecondsRealtime{kRewardPauseSeconds};
  is60sDelayCompleted = true;
  RefreshAdButton();
}

void AdsScript::OnVideoAdReady(const std::string& /*placementId*/) {}

void AdsScript::OnVideoAdStarted(const std::string& /*placementId*/) {}

void AdsScript::OnVideoAdError(const std::string& message) {
  engine::Log().warn("video-ad service: {}", message);
}

// This service's reward has no pause after it.
void AdsScript::OnVideoAdFinished(const std::string& placementId, VideoAdResult result) {
  if (result != VideoAdResult::Finished || placementId != RewardPlacementId) {
    return;
  }
  GrantReward();
  HideAdPopup();
}

// At the table, the table pays, which shows the player what was granted and notes the coins
// in the round; elsewhere the lobby's grant stores them with their history entry.
void AdsScript::GrantReward() {
  if (table::PlayerManager* manager = playermanagerObj.Get(); manager != nullptr) {
    manager->GetChips(kRewardFreeType);
  } else {
    lobby::AddCoins(GetEngine(), kRewardCoins);
  }
}

void AdsScript::HideAdPopup() {
  if (presentation::BasicPopup* popup = adPopup.Get(); popup != nullptr) {
    popup->SetObjectStatusTo(false);
  }
}

void AdsScript::RefreshAdButton() {
  if (engine::Button* button = adBtn.Get(); button != nullptr) {
    button->SetInteractable(rewardedAd != nullptr && rewardedAd->IsLoaded() && is60sDelayCompleted);
  }
}

}  // namespace services

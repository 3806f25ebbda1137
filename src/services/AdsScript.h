// The table's video ads: a rewarded video the player starts from the ad button, worth
// kRewardCoins once per video watched to its end and followed by a pause of the button, and
// the plain video the table asks for between rounds, worth nothing. It drives the ad
// network's one rewarded-video object and listens to the second video-ad service, both
// components of its own object (the scene's "AdManager"). A failed load only leaves the
// button unusable; nothing here retries it.
#pragma once

#include "engine/Routine.h"
#include "engine/Weak.h"
#include "presentation/PlainVideoAd.h"
#include "services/VideoAdService.h"

#include <string>

namespace engine {
class Button;
}  // namespace engine

namespace presentation {
class BasicPopup;
}  // namespace presentation

namespace table {
class PlayerManager;
}  // namespace table

namespace services {

class AdNetwork;

class AdsScript : public presentation::PlainVideoAd, public VideoAdListener {
 public:
  static constexpr int kRewardCoins = 5000;
  static constexpr int kRewardFreeType = 5;            // the free-coins kind of a watched video
  static constexpr double kRewardPauseSeconds = 30.0;  // real time

  // The operator's account settings, set when the script is made.
  std::string appID;
  std::string rewardedAdID;
  std::string videoAdID;
  std::string gameId;
  std::string RewardPlacementId;

  AdNetwork* rewardedAd = nullptr;  // the network's one instance, on this object
  AdNetwork* videoAd = nullptr;     // the same instance
  bool isRewardedAd = false;        // the video playing now was asked for with a reward
  bool is60sDelayCompleted = true;  // the pause after a reward is over

  engine::Weak<table::PlayerManager> playermanagerObj;
  engine::Weak<presentation::BasicPopup> adPopup;  // offers the rewarded video
  engine::Weak<engine::Button> adBtn;              // its watch button

  AdsScript();

  void Awake() override;  // finds the services on this object
  void Start() override;
  void OnDestroy() override;

  void RequestRewardedAd();
  void RequestVideoAd();
  void ShowRewardedVideo();
  void ShowVideo() override;

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& reason);
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void HandleVideoLoaded();
  void HandleVideoFailedToLoad(const std::string& reason);
  void HandleVideoRewarded();
  void HandleVideoClosed();

  engine::Routine Ad60Delay();

  // The second service's callbacks; only a finished rewarded placement does anything.
  void OnVideoAdReady(const std::string& placementId) override;
  void OnVideoAdStarted(const std::string& placementId) override;
  void OnVideoAdError(const std::string& message) override;
  void OnVideoAdFinished(const std::string& placementId, VideoAdResult result) override;

 private:
  void Subscribe();
  void GrantReward();
  void HideAdPopup();
  // The button is usable only while an ad is loaded and no pause runs; it is set whenever
  // either changes, so the table needs no per-frame work for it.
  void RefreshAdButton();

  VideoAdService* videoService_ = nullptr;  // on this object
};

}  // namespace services

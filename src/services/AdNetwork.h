// The ad network's one rewarded-video object, through which the table plays both its
// rewarded and its plain videos: load an ad unit, ask whether an ad is loaded, show it, and
// hear what happens through its events. Every event reaches every subscriber, whichever
// video is playing. An implementation is a component; it never blocks the frame, so a load
// is always answered later, by Loaded or FailedToLoad.
#pragma once

#include "engine/ListenerList.h"

#include <string>

namespace services {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(const std::string& appId) = 0;
  // An empty ad request for the unit; a newer request replaces one still unanswered.
  virtual void LoadAd(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Plays the loaded ad; with none loaded (or one playing) it does nothing.
  virtual void Show() = 0;

  engine::ListenerList<> OnAdLoaded;
  engine::ListenerList<std::string> OnAdFailedToLoad;  // receives the reason
  engine::ListenerList<> OnAdRewarded;                 // the video was watched to its end
  engine::ListenerList<> OnAdClosed;
};

}  // namespace services

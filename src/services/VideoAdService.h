// The second video-ad service: initialised with a game id, it reports to its registered
// listeners when a placement is ready, starts, fails or finishes. A listener must be
// unregistered before it goes; the service never owns one.
#pragma once

#include <string>

namespace services {

enum class VideoAdResult { Finished, Skipped, Failed };

class VideoAdListener {
 public:
  virtual ~VideoAdListener() = default;
  virtual void OnVideoAdReady(const std::string& placementId) = 0;
  virtual void OnVideoAdStarted(const std::string& placementId) = 0;
  virtual void OnVideoAdError(const std::string& message) = 0;
  virtual void OnVideoAdFinished(const std::string& placementId, VideoAdResult result) = 0;
};

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual void AddListener(VideoAdListener& listener) = 0;
  virtual void RemoveListener(VideoAdListener& listener) = 0;
};

}  // namespace services

// The second video-ad service without a network: it keeps its listeners and the settings it
// was initialised with, and passes on the finished reports its owner hands it (nothing in
// the game shows this service's videos). Lives on the object of the ads that use it.
#pragma once

#include "engine/Component.h"
#include "services/VideoAdService.h"

#include <string>
#include <vector>

namespace services {

class LocalVideoAdService : public engine::Component, public VideoAdService {
 public:
  void Initialize(const std::string& gameId, bool testMode) override;
  void AddListener(VideoAdListener& listener) override;
  void RemoveListener(VideoAdListener& listener) override;

  // Tells every listener that a video of the placement ended with this result.
  void ReportFinished(const std::string& placementId, VideoAdResult result);
  bool IsInitialized() const { return !gameId_.empty(); }
  bool TestMode() const { return testMode_; }
  std::size_t ListenerCount() const { return listeners_.size(); }

 private:
  std::string gameId_;
  bool testMode_ = false;
  std::vector<VideoAdListener*> listeners_;  // not owned; each removes itself
};

}  // namespace services

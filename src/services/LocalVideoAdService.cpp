/*
 * Keeps a list of borrowed listener pointers and passes finished-video reports to them. Reports
 * are dropped until Initialize has accepted a non-empty game id, since that id doubles as the
 * initialised flag.
 */
#include "services/LocalVideoAdService.h"

#include "engine/Log.h"

#include <algorithm>

namespace services {

void LocalVideoAdService::Initialize(const std::string& gameId, bool testMode) {
  if (gameId.empty()) {
    engine::Log().error("the video-ad service needs a game id; it stays uninitialised");
    return;
  }
  gameId_ = gameId;
  testMode_ = testMode;
}

void LocalVideoAdService::AddListener(VideoAdListener& listener) {
  // Adding a listener twice keeps one entry, so it hears each report once.
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
    listeners_.push_back(&listener);
  }
}

void LocalVideoAdService::RemoveListener(VideoAdListener& listener) {
  std::erase(listeners_, &listener);
}

void LocalVideoAdService::ReportFinished(const std::string& placementId, VideoAdResult result) {
  if (!IsInitialized()) {
    engine::Log().warn("a finished video of \"{}\" before the service was initialised is dropped",
                       placementId);
    return;
  }
  // A copy: a listener may unregister while it is told.
  const std::vector<VideoAdListener*> told = listeners_;
  for (VideoAdListener* listener : told) {
    // Checked again before each call: an earlier listener may have removed this one, whose pointer
    // could then dangle.
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
      listener->OnVideoAdFinished(placementId, result);
    }
  }
}

}  // namespace services

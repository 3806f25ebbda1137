/*
 * Maps scene names to builders and decides which requested scene, if any, replaces the current one
 * at the end of a frame. Requests are only noted; TakeDueSwitch later picks one and settles the
 * records that background callers poll. BeginScene then stores the new name and empties the
 * reference cache.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"

#include <utility>

namespace engine {

void SceneManager::Register(std::string name, SceneBuilder builder) {
  builders_.insert_or_assign(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

const SceneBuilder* SceneManager::Builder(std::string_view name) const {
  auto found = builders_.find(name);
  return found != builders_.end() ? &found->second : nullptr;
}

void SceneManager::RequestLoad(std::string_view name) {
  if (!IsRegistered(name)) {
    Log().error("cannot load scene \"{}\": no such scene", name);
    return;
  }
  // A second request before the switch replaces the first.
  immediate_ = std::string(name);
}

std::shared_ptr<const SceneLoad> SceneManager::RequestBackgroundLoad(std::string_view name,
                                                                     std::int64_t frame) {
  auto record = std::make_shared<SceneLoad>(std::string(name));
  if (!IsRegistered(name)) {
    Log().error("cannot load scene \"{}\" in the background: no such scene", name);
    // Done without switched tells a polling caller that the wait is over but the scene did not
    // change.
    record->done_ = true;
    return record;
  }
  record->progress_ = 0.5f;
  background_.push_back({record, frame});
  return record;
}

std::optional<std::string> SceneManager::TakeDueSwitch(std::int64_t frame) {
  std::optional<std::string> target = std::exchange(immediate_, std::nullopt);
  std::shared_ptr<SceneLoad> winner;
  std::vector<BackgroundLoad> waiting;
  for (BackgroundLoad& load : background_) {
    // Strictly earlier: a request made in frame 10 stays waiting at the end of frame 10 and is due
    // at the end of frame 11.
    if (load.requestedInFrame < frame) {
      load.record->done_ = true;
      // Earlier due requests are marked done as well, but only the last one gets switched.
      winner = load.record;  // the latest due request wins
    } else {
      waiting.push_back(std::move(load));
    }
  }
  background_ = std::move(waiting);
  // An immediate load also beats a background load that is due now; its record ends done but not
  // switched.
  if (target) {
    // An immediate load overtakes background loads still on their way.
    for (BackgroundLoad& load : background_) {
      load.record->done_ = true;
    }
    background_.clear();
    return target;
  }
  if (winner) {
    winner->switched_ = true;
    return winner->sceneName_;
  }
  return std::nullopt;
}

void SceneManager::BeginScene(std::string name) {
  activeScene_ = std::move(name);
  references_.clear();
}

void SceneManager::RememberReference(std::size_t slot, Component& component) {
  // Slot numbers are shared by all engines, so the first one stored here may be well past the end;
  // the gap is filled with default handles.
  if (slot >= references_.size()) {
    references_.resize(slot + 1);
  }
  references_[slot] = Weak<Component>(component);
}

}  // namespace engine

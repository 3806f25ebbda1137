// Scenes by name: each name has a builder that creates the scene's objects. A load never
// happens in the middle of a frame: an immediate load switches at the end of the frame
// that asked for it; a background load lets the current scene run one more frame and
// switches at the end of that frame, reporting completion through its load record.
// Also keeps the scene-scoped cache behind the game's static `Reference` accessors, which
// is emptied at every switch so a cached component never outlives its scene.
// Owned by the engine.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

// What a caller of a background load polls, once per frame.
class SceneLoad {
 public:
  explicit SceneLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  const std::string& SceneName() const { return sceneName_; }
  bool IsDone() const { return done_; }
  bool Switched() const { return switched_; }  // false when unknown or overtaken by another load
  float Progress() const { return done_ ? 1.0f : progress_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool switched_ = false;
};

class SceneManager {
 public:
  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;
  const SceneBuilder* Builder(std::string_view name) const;

  // Unknown names are logged and change nothing.
  void RequestLoad(std::string_view name);
  std::shared_ptr<const SceneLoad> RequestBackgroundLoad(std::string_view name, std::int64_t frame);

  // The scene to switch to at the end of frame `frame`, if any; settles the load records.
  std::optional<std::string> TakeDueSwitch(std::int64_t frame);
  bool HasPendingLoad() const { return immediate_.has_value() || !background_.empty(); }

  // Records the switch to `name` with an empty reference cache.
  void BeginScene(std::string name);
  const std::string& ActiveSceneName() const { return activeScene_; }

  // The cache is indexed by a small number per component class (see ReferenceSlot), so a
  // lookup is an array access: the table's controllers are asked for many times a round.
  // The numbering is only a name for the class, the same in every engine; the cached
  // handles are this engine's own.
  Component* CachedReference(std::size_t slot) const {
    return slot < references_.size() ? references_[slot].Get() : nullptr;
  }
  void RememberReference(std::size_t slot, Component& component);
  template <class T>
  static std::size_t ReferenceSlot() {
    static const std::size_t slot = nextReferenceSlot_.fetch_add(1, std::memory_order_relaxed);
    return slot;
  }

 private:
  struct BackgroundLoad {
    std::shared_ptr<SceneLoad> record;
    std::int64_t requestedInFrame = 0;
  };

  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::optional<std::string> immediate_;
  std::vector<BackgroundLoad> background_;
  std::string activeScene_;
  std::vector<Weak<Component>> references_;
  static inline std::atomic<std::size_t> nextReferenceSlot_{0};
};

}  // namespace engine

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

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

  // The cache is keyed by an address that stands for the component class (see
  // ReferenceKey), so a lookup hashes a pointer rather than the class name.
  Component* CachedReference(const void* key) const;
  void RememberReference(const void* key, Component& component);
  template <class T>
  static const void* ReferenceKey() {
    static constexpr char kKey = 0;  // one per class: only its address is used
    return &kKey;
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
  std::unordered_map<const void*, Weak<Component>> references_;
};

}  // namespace engine

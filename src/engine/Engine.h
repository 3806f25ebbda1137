// The engine: the object tree and its lifecycle, the clock, scheduled calls, routines,
// scenes, random numbers and the preference store. One frame runs in a fixed order
// (see Step). The caller drives it: the window's loop with real frame times, tests and
// the simulator through Advance. Knows nothing of blackjack. Main thread only.
#pragma once

#include "engine/AudioOutput.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/DateClock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ObjectRegistry.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/RecordLog.h"
#include "engine/Routine.h"
#include "engine/RoutineRunner.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/UpdateList.h"
#include "engine/Weak.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// A recipe for a fresh object ("a copy of the card template"): it names the object and
// fills it with components and children.
struct Template {
  std::string name;
  std::function<void(GameObject&)> build;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose code is running on this thread: the one being stepped (or building,
  // destroying, waking or notifying its components), else the innermost open Scope, else
  // the engine most recently made that still exists. What the game's static accessors and
  // weak handles use, so several engines can live in one process without crossing.
  static Engine& Current();

  // Makes `engine` the current one for code that calls into it from outside its frame (a
  // test, or a transport delivering to one of several engines); restores the previous one.
  class Scope {
   public:
    explicit Scope(Engine& engine);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Engine* previous_;
  };

  // --- Objects -----------------------------------------------------------------------
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds the template's object; its components wake once the whole object is built.
  GameObject& Instantiate(const Template& recipe, GameObject* parent = nullptr);
  // Destruction happens at the end of the frame (or of the frame in which the delay ends).
  void Destroy(GameObject& object, double delay = 0.0);
  void Destroy(Component& component);
  // Keeps the object's root across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  // The first active object with this name, depth first in sibling order.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  std::size_t LiveObjectCount() const { return liveObjects_; }

  // Components woken while a batch is open wake together when it closes, after their
  // objects are fully built (scene builders and templates run inside one).
  class CreationBatch {
   public:
    explicit CreationBatch(Engine& engine);
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

   private:
    Engine& engine_;
    Scope scope_;
  };

  // --- Time --------------------------------------------------------------------------
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  // One frame of `seconds` real time: due scheduled calls and timed routine waits (in due
  // order), routines waiting for a frame or a condition, Start of new components, Update,
  // destruction, then a pending scene switch.
  void Step(double seconds);
  // Runs frames until `seconds` of real time have passed (at least one frame). Frames last
  // the frame length while anything needs every frame; otherwise the clock jumps straight
  // to the next due call. Either way each call runs at its own due time.
  void Advance(double seconds);
  // Runs frames as Advance does until `done` holds after a frame or `seconds` have passed;
  // returns whether it holds. For drivers that react to what the game shows.
  bool AdvanceUntil(const std::function<bool()>& done, double seconds);
  void SetFrameLength(double seconds);
  double FrameLength() const { return frameLength_; }
  // Whether the next frame has per-frame work (an Update, a start, a routine waiting for a
  // frame or a condition, a pending destruction or scene switch); a window redraws every
  // frame while it does and may sleep otherwise.
  bool NeedsEveryFrame() const;
  // Real seconds from now until the earliest scheduled call or timed wait falls due (0 when
  // one is overdue); empty when nothing is scheduled or scaled time stands still with only
  // scaled calls pending. How long a window may sleep when no frame is needed.
  std::optional<double> SecondsUntilNextCall();

  // --- Scenes ------------------------------------------------------------------------
  void RegisterScene(std::string_view name, SceneBuilder builder);
  // Switches at once, outside any frame: for the program's first scene.
  void LoadFirstScene(std::string_view name);
  void LoadScene(std::string_view name);
  std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);
  const std::string& ActiveSceneName() const { return scenes_.ActiveSceneName(); }
  // The scene's one component of type T, found on first use and remembered until the
  // scene changes; nullptr when the scene has none.
  template <class T>
  T* SceneReference();
  // The component of type T that lives across scenes: the one already there, or a new one on
  // its own root object named `objectName`, kept through scene loads.
  template <class T>
  T& PersistentComponent(std::string_view objectName);

  // --- Services ----------------------------------------------------------------------
  // The setters below refuse (and log) an empty service and keep the current one.
  // Decides outcomes (the shoe); kept apart from the cosmetic stream so that a seed
  // reproduces a deal whatever the animations draw.
  Random& GameRandom() { return gameRandom_; }
  Random& CosmeticRandom() { return cosmeticRandom_; }
  void SeedRandom(std::uint64_t seed);
  // Whether SeedRandom was called: a seeded run draws even its secrets (the shoe's server
  // seeds) from the game stream, so that it replays exactly.
  bool RandomIsSeeded() const { return randomSeeded_; }
  PreferenceStore& Preferences() { return *preferences_; }
  void SetPreferences(std::unique_ptr<PreferenceStore> store);
  // Where settled rounds are recorded (in memory unless the program gives a stored log).
  RecordLog& Records() { return *records_; }
  void SetRecords(std::unique_ptr<RecordLog> log);
  // The back key and taps, reported by the window or a test.
  Input& GetInput() { return input_; }
  // The window's size and the camera that maps it onto the world.
  Screen& GetScreen() { return screen_; }
  // Where audio sources are heard (silent unless the window gives its mixer).
  AudioOutput& Audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioOutput> output);
  // Today's date (the system's local date unless a program or a test sets another clock).
  const DateClock& Calendar() const { return *calendar_; }
  void SetCalendar(std::unique_ptr<DateClock> calendar);
  // Tells every component that the app went to the background (true) or came back.
  void SetApplicationPaused(bool paused);

  // --- For components ----------------------------------------------------------------
  Scheduler& Calls() { return calls_; }

  // One value of type T per engine, made on first use and destroyed with the engine, under
  // the address `key` (see PerEngine): the game's state that must not be shared between
  // engines in one process.
  template <class T>
  T& Local(const void* key);

 private:
  friend class GameObject;
  friend class Component;

  struct LocalValue {
    virtual ~LocalValue() = default;
  };
  template <class T>
  struct TypedLocal final : LocalValue {
    T value{};
  };

  void OnComponentAttached(Component& component, ComponentHooks hooks);
  void ListForUpdate(Component& component);
  void Wake(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void RunRoutinePhase();
  void RunStartPhase();
  void RunBackKeyPhase();
  void RunUpdatePhase();
  void RunDestroyPhase();
  void RunScenePhase();
  void SwitchScene(const std::string& name);
  void DestroyNow(GameObject& object);
  void TearDown(GameObject& object);
  void TearDown(Component& component);
  void Release(GameObject& object);
  double NextStepLength(double remaining);
  void StopRoutinesOf(const Component& owner);
  void TearDownEverything();
  static void PublishCurrent();
  void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const;

  ObjectRegistry registry_;  // first member: it outlives every object
  Clock clock_;
  Scheduler calls_;          // scheduled calls and timed waits on scaled time
  Scheduler realtimeCalls_;  // timed waits on real time
  SceneManager scenes_;
  Random gameRandom_;
  Random cosmeticRandom_;
  bool randomSeeded_ = false;
  std::unique_ptr<PreferenceStore> preferences_;
  std::unique_ptr<RecordLog> records_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<DateClock> calendar_;
  Input input_{*this};
  Screen screen_;
  double frameLength_ = 1.0 / 60.0;

  RoutineRunner routines_{clock_, calls_, realtimeCalls_, registry_};
  std::unordered_map<const void*, std::unique_ptr<LocalValue>> locals_;

  int openBatches_ = 0;
  std::vector<Weak<Component>> awaitingWake_;
  std::vector<Weak<Component>> awaitingStart_;
  UpdateList updaters_;
  std::vector<Weak<Component>> backKeyListeners_;
  std::vector<Weak<GameObject>> doomedObjects_;
  std::vector<Weak<Component>> doomedComponents_;
  std::size_t liveObjects_ = 0;
  std::vector<std::unique_ptr<GameObject>> roots_;  // last member: torn down first
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& root : roots_) {
    if (T* found = root->GetComponentInChildren<T>(includeInactive); found != nullptr) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& root : roots_) {
    root->GetComponentsInChildren<T>(found, includeInactive);
  }
  return found;
}

template <class T>
T* Engine::SceneReference() {
  const std::size_t slot = SceneManager::ReferenceSlot<T>();
  if (Component* cached = scenes_.CachedReference(slot); cached != nullptr) {
    return static_cast<T*>(cached);
  }
  T* found = FindObjectOfType<T>();
  if (found != nullptr) {
    scenes_.RememberReference(slot, *found);
  }
  return found;
}

template <class T>
T& Engine::Local(const void* key) {
  std::unique_ptr<LocalValue>& slot = locals_[key];
  if (!slot) {
    slot = std::make_unique<TypedLocal<T>>();
  }
  return static_cast<TypedLocal<T>&>(*slot).value;
}

template <class T>
T& Engine::PersistentComponent(std::string_view objectName) {
  if (T* existing = SceneReference<T>(); existing != nullptr) {
    return *existing;
  }
  GameObject& holder = CreateObject(std::string(objectName));
  DontDestroyOnLoad(holder);
  return holder.template AddComponent<T>();
}

}  // namespace engine

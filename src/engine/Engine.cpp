/*
 * Runs the game in frames: a Step moves the clock, makes the due calls, resumes routines, then
 * starts, updates and destroys components, and last switches scenes. Starting and destroying, and
 * waking inside a batch, are queued as weak handles and worked off later, so hooks can create or
 * end objects while lists are being walked. Advance and AdvanceUntil choose the step lengths and
 * jump over quiet stretches. Per-thread variables say which engine is current, and the active
 * object registry follows them.
 */
#include "engine/Engine.h"

#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/MemoryRecordLog.h"
#include "engine/ReplaceService.h"
#include "engine/SystemDateClock.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Each thread has its own list, so an engine has to be destroyed on the thread that made it;
// elsewhere its entry would not be found and removed.
thread_local std::vector<Engine*> liveEngines;  // in order of making
thread_local Engine* scopedEngine = nullptr;    // the innermost open Scope's engine

// The scheduled half of a delayed Destroy. The cast holds because this key is only filed under the
// ids of game objects; the object then goes through the ordinary queue and ends in that frame's
// destroy phase.
void DestroyThunk(Object& target, const MethodKey& /*key*/) {
  auto& object = static_cast<GameObject&>(target);
  object.GetEngine().Destroy(object);
}

}  // namespace

Engine::Engine()
    : gameRandom_(Random::FromOperatingSystem()),
      cosmeticRandom_(Random::FromOperatingSystem()),
      preferences_(std::make_unique<MemoryPreferenceStore>()),
      records_(std::make_unique<MemoryRecordLog>()),
      audio_(std::make_unique<SilentAudioOutput>()),
      calendar_(std::make_unique<SystemDateClock>()) {
  liveEngines.push_back(this);
  // An engine made while a Scope is open does not become current, as the scope's engine takes
  // precedence.
  PublishCurrent();
}

Engine::~Engine() {
  {
    const Scope scope(*this);  // the components' OnDestroy runs as this engine's code
    TearDownEverything();
  }
  // Closing the scope may have published this engine again, since it was still listed. Removing it
  // and publishing once more keeps the active registry from pointing into a destroyed engine.
  std::erase(liveEngines, this);
  PublishCurrent();
}

void Engine::TearDownEverything() {
  // Handles are collected first because DestroyNow removes entries from roots_, and an OnDestroy
  // hook may end other roots before their turn.
  std::vector<Weak<GameObject>> roots;
  for (const auto& root : roots_) {
    roots.emplace_back(*root);
  }
  for (const auto& root : roots) {
    if (GameObject* object = root.Get(); object != nullptr) {
      DestroyNow(*object);
    }
  }
  // Works off whatever the OnDestroy hooks above queued for destruction.
  RunDestroyPhase();
  routines_.DestroyAll();
}

Engine& Engine::Current() {
  if (scopedEngine != nullptr) {
    return *scopedEngine;
  }
  if (liveEngines.empty()) {
    throw std::logic_error("no engine exists on this thread");
  }
  return *liveEngines.back();
}

// Every hook runs in a scope, nearly always of the engine that is current already; then the
// active registry stays as it is and opening or closing the scope costs two stores.
Engine::Scope::Scope(Engine& engine) : previous_(std::exchange(scopedEngine, &engine)) {
  if (previous_ != &engine) {
    ObjectRegistry::SetActive(&engine.registry_);
  }
}

// Scopes must close in the reverse order of opening, because each puts back the engine it found.
Engine::Scope::~Scope() {
  Engine* closing = std::exchange(scopedEngine, previous_);
  if (previous_ != closing) {
    PublishCurrent();  // engines made or ended inside the scope may change the fallback
  }
}

void Engine::PublishCurrent() {
  const Engine* current = scopedEngine;
  if (current == nullptr && !liveEngines.empty()) {
    current = liveEngines.back();
  }
  ObjectRegistry::SetActive(current != nullptr ? &current->registry_ : nullptr);
}

// --- Objects -------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto created = std::make_unique<GameObject>(*this, std::move(name));
  // Taken before the move, which leaves the pointer null but does not move the object itself.
  GameObject& object = *created;
  object.parent_ = parent;
  object.activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
  object.Siblings().push_back(std::move(created));
  return object;
}

GameObject& Engine::Instantiate(const Template& recipe, GameObject* parent) {
  // Holds back waking until the recipe is built, so each Awake sees the finished tree rather than
  // a part of it.
  CreationBatch batch(*this);
  GameObject& object = CreateObject(recipe.name, parent);
  if (recipe.build) {
    recipe.build(object);
  }
  return object;
}

Engine::CreationBatch::CreationBatch(Engine& engine) : engine_(engine), scope_(engine) {
  ++engine_.openBatches_;
}

Engine::CreationBatch::~CreationBatch() {
  // With nested batches only the outermost one wakes components: an Instantiate inside a scene
  // builder lowers the count from 2 to 1 and returns here.
  if (--engine_.openBatches_ > 0) {
    return;
  }
  // The list is emptied before any hook runs. The count is 0 by now, so components attached by an
  // Awake wake at once instead of joining it. scope_ closes only after this body, so the hooks run
  // with this engine current.
  auto waking = std::exchange(engine_.awaitingWake_, {});
  for (const auto& handle : waking) {
    if (Component* component = handle.Get(); component != nullptr) {
      engine_.Wake(*component);
    }
  }
}

void Engine::Destroy(GameObject& object, double delay) {
  if (object.destroying_) {
    return;
  }
  if (delay > 0.0) {
    const MethodKey key{&DestroyThunk, {}};
    calls_.Add(object.Id(), key, clock_.Time(), delay, Scheduler::kOnce, Scheduler::Kind::Internal);
    return;
  }
  // An object may be queued more than once; the destroy phase skips handles that have gone empty
  // and objects already being destroyed.
  doomedObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
  if (!component.destroying_) {
    doomedComponents_.emplace_back(component);
  }
}

// The mark goes on the root because SwitchScene looks at roots only. Keeping one child therefore
// keeps the whole tree it belongs to.
void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_ != nullptr) {
    root = root->parent_;
  }
  root->survivesSceneLoad_ = true;
}

// Returns the first match in depth-first order, or null. Inactive objects and everything below
// them are passed over.
GameObject* Engine::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& object) {
        if (found == nullptr && object.Name() == name) {
          found = &object;
        }
      },
      false);
  return found;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit,
                           bool includeInactive) const {
  // A std::function, so that the lambda can call itself. Both loops go by index and read the count
  // again each time, so a visit that appends children or roots invalidates no iterator.
  std::function<void(GameObject&)> walk = [&](GameObject& object) {
    if (!includeInactive && !object.ActiveInHierarchy()) {
      return;
    }
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      walk(object.Child(i));
    }
  };
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    walk(*roots_[i]);
  }
}

// --- Component lifecycle -------------------------------------------------------------

void Engine::OnComponentAttached(Component& component, ComponentHooks hooks) {
  if (hooks.update) {
    component.SetWantsUpdate(true);
  }
  if (hooks.backKey) {
    backKeyListeners_.emplace_back(component);
  }
  if (openBatches_ > 0) {
    awaitingWake_.emplace_back(component);
  } else {
    Wake(component);
  }
}

void Engine::Wake(Component& component) {
  GameObject& object = component.GetGameObject();
  if (component.awoken_ || component.destroying_ || !object.ActiveInHierarchy()) {
    return;  // an inactive object's components wake when it is first activated
  }
  // Set before the hook, so an activation change made within Awake cannot wake the component a
  // second time.
  component.awoken_ = true;
  Guarded("Awake", object, [&] { component.Awake(); });
  // Awake may have disabled the component or deactivated its object; it then gets no OnEnable here
  // and is not queued for Start.
  if (component.IsActiveAndEnabled()) {
    Guarded("OnEnable", object, [&] { component.OnEnable(); });
    awaitingStart_.emplace_back(component);
  }
}

void Engine::Activate(Component& component) {
  updaters_.Activated(component);
  if (component.destroying_) {
    return;
  }
  if (!component.awoken_) {
    if (openBatches_ == 0) {
      Wake(component);
    }
    return;
  }
  if (!component.IsActiveAndEnabled()) {
    return;
  }
  Guarded("OnEnable", component.GetGameObject(), [&] { component.OnEnable(); });
  if (!component.started_) {
    awaitingStart_.emplace_back(component);
  }
}

void Engine::Deactivate(Component& component) {
  if (!component.awoken_ || component.destroying_) {
    return;
  }
  GameObject& object = component.GetGameObject();
  if (component.enabled_) {
    Guarded("OnDisable", object, [&] { component.OnDisable(); });
  }
  // Disabling just the component leaves its object active, so its routines go on running; they
  // stop only when the object itself is inactive.
  if (!object.ActiveInHierarchy()) {
    StopRoutinesOf(component);  // routines end with their object's activity
  }
}

void Engine::ListForUpdate(Component& component) { updaters_.Add(component); }

// --- Frames --------------------------------------------------------------------------

void Engine::Step(double seconds) {
  const Scope scope(*this);
  clock_.BeginFrame(seconds);
  input_.BeginFrame();
  // Each call reads its own due time: in a frame from 1.0 to 1.1, a call due at 1.04 sees 1.04.
  // RestoreFrameTimes has to follow, so that the later phases see 1.1.
  calls_.RunDue(clock_.Time(), [this](double due) { clock_.ReadScaledAs(due); });
  realtimeCalls_.RunDue(clock_.UnscaledTime(), [this](double due) { clock_.ReadUnscaledAs(due); });
  clock_.RestoreFrameTimes();
  RunRoutinePhase();
  RunStartPhase();
  RunBackKeyPhase();
  RunUpdatePhase();
  // Destruction waits until updates are over, so an object passed to Destroy during Update still
  // exists for the rest of that pass.
  RunDestroyPhase();
  RunScenePhase();
}

void Engine::Advance(double seconds) {
  double remaining = std::max(seconds, 0.0);
  // Runs at least one frame, even for 0 seconds. While every frame is needed, 0.05 seconds at a
  // frame length of 0.02 become steps of 0.02, 0.02 and 0.01; the small threshold keeps a rounding
  // remainder from adding another frame.
  do {
    const double step = NextStepLength(remaining);
    Step(step);
    remaining -= step;
  } while (remaining > 1e-12);
}

bool Engine::AdvanceUntil(const std::function<bool()>& done, double seconds) {
  double remaining = std::max(seconds, 0.0);
  // The condition is checked after each step, not before the first one. With 0 seconds no frame
  // runs and it is simply asked once.
  while (remaining > 1e-12) {
    const double step = NextStepLength(remaining);
    Step(step);
    remaining -= step;
    if (done()) {
      return true;
    }
  }
  return done();
}

void Engine::SetFrameLength(double seconds) {
  // A length of 0 would let NextStepLength return 0 while frames are needed, and Advance would
  // never use up its time. NaN fails this comparison too.
  if (seconds > 0.0) {
    frameLength_ = seconds;
  } else {
    Log().warn("frame length {} refused; keeping {}", seconds, frameLength_);
  }
}

bool Engine::NeedsEveryFrame() const {
  if (!awaitingStart_.empty() || routines_.HasFrameWaits() || !doomedObjects_.empty() ||
      !doomedComponents_.empty() || scenes_.HasPendingLoad()) {
    return true;
  }
  return updaters_.AnyWouldRun();
}

std::optional<double> Engine::SecondsUntilNextCall() {
  std::optional<double> soonest;
  auto consider = [&](std::optional<double> due, double now, double scale) {
    // At a time scale of 0 the scaled calls never come due, so they must not limit the jump.
    if (!due || scale <= 0.0) {
      return;
    }
    // Turns the wait into real seconds, which is what Step takes: due at 3.0, now 1.0, scale 2
    // gives 1 second. An overdue call gives 0.
    const double wait = std::max((*due - now) / scale, 0.0);
    soonest = soonest ? std::min(*soonest, wait) : wait;
  };
  consider(calls_.NextDue(), clock_.Time(), clock_.TimeScale());
  consider(realtimeCalls_.NextDue(), clock_.UnscaledTime(), 1.0);
  return soonest;
}

double Engine::NextStepLength(double remaining) {
  // While something needs every frame, frames keep their length: calls falling inside a
  // frame still run at their own due times. Otherwise the clock jumps to the next due call,
  // but never by less than a frame: calls closer together share one frame, as they would
  // on a screen.
  if (NeedsEveryFrame()) {
    return std::min(remaining, frameLength_);
  }
  // With a frame length of 0.02 and 1.0 remaining, a call 0.3 away gives a step of 0.3, one 0.005
  // away gives 0.02, and no call at all gives 1.0.
  const std::optional<double> wait = SecondsUntilNextCall();
  return wait ? std::min(remaining, std::max(*wait, frameLength_)) : remaining;
}

void Engine::RunRoutinePhase() { routines_.RunFramePhase(); }

void Engine::RunStartPhase() {
  // Taking the list first means that whatever a Start hook queues waits for the next frame's
  // phase.
  auto starting = std::exchange(awaitingStart_, {});
  for (const auto& handle : starting) {
    Component* component = handle.Get();
    // A component enabled repeatedly before its first frame is queued repeatedly; started_ lets
    // Start run just once.
    if (component == nullptr || component->started_ || !component->IsActiveAndEnabled()) {
      continue;  // one that is inactive now starts when it is activated again
    }
    component->started_ = true;
    Guarded("Start", component->GetGameObject(), [&] { component->Start(); });
  }
}

void Engine::RunBackKeyPhase() {
  // Done in frames without a press as well, or handles of ended components would pile up between
  // presses.
  std::erase_if(backKeyListeners_, [](const Weak<Component>& handle) { return !handle; });
  if (!input_.BackPressedThisFrame()) {
    return;
  }
  // A copy: an answer may open a popup or load a scene, which adds or ends listeners.
  const std::vector<Weak<Component>> listeners = backKeyListeners_;
  for (const Weak<Component>& handle : listeners) {
    Component* component = handle.Get();
    if (component != nullptr && component->started_ && component->IsActiveAndEnabled()) {
      Guarded("OnBackKey", component->GetGameObject(), [&] { component->OnBackKey(); });
    }
  }
}

void Engine::RunUpdatePhase() {
  updaters_.RunPass([](Component& component) {
    Guarded("Update", component.GetGameObject(), [&] { component.Update(); });
  });
}

void Engine::RunDestroyPhase() {
  // Hooks run by the teardown may queue further objects and components, so both lists are drained
  // until neither has anything left.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    auto objects = std::exchange(doomedObjects_, {});
    for (const auto& handle : objects) {
      if (GameObject* object = handle.Get(); object != nullptr && !object->destroying_) {
        DestroyNow(*object);
      }
    }
    auto components = std::exchange(doomedComponents_, {});
    for (const auto& handle : components) {
      if (Component* component = handle.Get(); component != nullptr && !component->destroying_) {
        // The hooks run while the component is still attached, so they can use its game object;
        // only then is it detached.
        TearDown(*component);
        component->GetGameObject().DetachComponent(*component);
      }
    }
  }
}

// Two passes: the hooks of the whole tree run before anything in it is freed, so an OnDestroy can
// still reach its parent, children and neighbouring components. The reference is dead after
// Release.
void Engine::DestroyNow(GameObject& object) {
  TearDown(object);
  Release(object);
}

void Engine::TearDown(GameObject& object) {
  // Set before any hook, so a Destroy of this object from within its own teardown is ignored. The
  // loops go by index because hooks may append components or children, which are then torn down as
  // well.
  object.destroying_ = true;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    TearDown(*object.components_[i]);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    TearDown(*object.children_[i]);
  }
}

void Engine::TearDown(Component& component) {
  if (component.destroying_) {
    return;
  }
  // Has to be read before destroying_ is set, since IsActiveAndEnabled is false from then on and
  // OnDisable would be skipped.
  const bool wasActive = component.awoken_ && component.IsActiveAndEnabled();
  component.destroying_ = true;
  updaters_.TornDown(component);
  GameObject& object = component.GetGameObject();
  if (wasActive) {
    Guarded("OnDisable", object, [&] { component.OnDisable(); });
  }
  // A component that never woke gets neither OnDisable nor OnDestroy.
  if (component.awoken_) {
    Guarded("OnDestroy", object, [&] { component.OnDestroy(); });
  }
  StopRoutinesOf(component);
}

void Engine::Release(GameObject& object) {
  auto& siblings = object.Siblings();
  std::erase_if(siblings, [&](const auto& owned) { return owned.get() == &object; });
}

// --- Scenes --------------------------------------------------------------------------

void Engine::RegisterScene(std::string_view name, SceneBuilder builder) {
  scenes_.Register(std::string(name), std::move(builder));
}

void Engine::LoadFirstScene(std::string_view name) {
  if (!scenes_.IsRegistered(name)) {
    Log().error("cannot start with scene \"{}\": no such scene", name);
    return;
  }
  const Scope scope(*this);
  // Switches at once, whereas LoadScene only files a request that RunScenePhase takes up at the
  // end of a frame.
  SwitchScene(std::string(name));
}

void Engine::LoadScene(std::string_view name) { scenes_.RequestLoad(name); }

std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  return scenes_.RequestBackgroundLoad(name, clock_.FrameCount());
}

void Engine::RunScenePhase() {
  if (auto target = scenes_.TakeDueSwitch(clock_.FrameCount()); target) {
    SwitchScene(*target);
  }
}

void Engine::SwitchScene(const std::string& name) {
  std::vector<Weak<GameObject>> leaving;
  for (const auto& root : roots_) {
    if (!root->survivesSceneLoad_) {
      leaving.emplace_back(*root);
    }
  }
  for (const auto& handle : leaving) {
    if (GameObject* object = handle.Get(); object != nullptr) {
      DestroyNow(*object);
    }
  }
  // Finishes everything the old scene's hooks queued before the new scene is announced and built.
  RunDestroyPhase();
  scenes_.BeginScene(name);
  // Copied, so the running builder does not depend on the registered one staying in place. The
  // name must be registered by now, as the result is dereferenced directly.
  const SceneBuilder builder = *scenes_.Builder(name);
  // Components of the new scene wake together once the builder has returned.
  CreationBatch batch(*this);
  builder(*this);
}

// --- Services ------------------------------------------------------------------------

void Engine::SeedRandom(std::uint64_t seed) {
  // Two generators from one seed under different labels: drawing more cosmetic numbers does not
  // shift the sequence the game draws.
  gameRandom_ = Random::FromSeed(seed, "game");
  cosmeticRandom_ = Random::FromSeed(seed, "cosmetic");
  randomSeeded_ = true;
}

void Engine::SetPreferences(std::unique_ptr<PreferenceStore> store) {
  ReplaceService(preferences_, std::move(store), "Engine", "preference store");
}

void Engine::SetRecords(std::unique_ptr<RecordLog> log) {
  ReplaceService(records_, std::move(log), "Engine", "record log");
}

void Engine::SetAudio(std::unique_ptr<AudioOutput> output) {
  ReplaceService(audio_, std::move(output), "Engine", "audio output");
}

void Engine::SetCalendar(std::unique_ptr<DateClock> calendar) {
  ReplaceService(calendar_, std::move(calendar), "Engine", "calendar");
}

void Engine::SetApplicationPaused(bool paused) {
  const Scope scope(*this);
  // Listeners are gathered before any is told, because a hook may create or destroy objects.
  // Disabled components are told too, as long as they have woken and their object is active.
  std::vector<Weak<Component>> listeners;
  ForEachObject(
      [&](GameObject& object) {
        for (const auto& component : object.components_) {
          if (component->awoken_ && !component->destroying_) {
            listeners.emplace_back(*component);
          }
        }
      },
      false);
  for (const auto& handle : listeners) {
    if (Component* component = handle.Get(); component != nullptr) {
      Guarded("OnApplicationPause", component->GetGameObject(),
              [&] { component->OnApplicationPause(paused); });
    }
  }
}

// --- Routines ------------------------------------------------------------------------

void Engine::StopRoutinesOf(const Component& owner) {
  if (owner.startedRoutines_) {  // most components never run one: no need to look
    routines_.StopAllOf(owner);
  }
}

}  // namespace engine

// The base of every behaviour attached to a game object. The engine calls its lifecycle
// hooks (Awake when created, OnEnable/OnDisable with activation, Start before its first
// Update, Update each frame, OnDestroy at its end, OnApplicationPause); it schedules
// calls of its own member functions by name and runs its routines. A component belongs
// to exactly one game object, which owns it; it must never be deleted by hand.
#pragma once

#include "engine/MethodKey.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace engine {

class Engine;
class GameObject;
class Transform;

// Which per-event hooks a component's class declares, found when it is added.
struct ComponentHooks {
  bool update = false;
  bool backKey = false;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Lifecycle hooks, called by the engine only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The back key was pressed: called once, in the frame after the press (before Update),
  // on every started, active and enabled component that declares it. Answering the key this
  // way costs no per-frame work, so a waiting table lets the window sleep.
  virtual void OnBackKey() {}

  // Scheduled calls of a member function of this component, on scaled game time.
  // Seconds are doubles; a delay of 0 runs in the next frame's pass of due calls.
  template <class T>
  void Invoke(void (T::*method)(), double delay) {
    Schedule(method, delay, Scheduler::kOnce);
  }
  // Repeats every `interval` seconds after the first call. When the interval is shorter
  // than a frame, every due repetition still runs in that frame, each seeing its own due
  // time, so the number of calls depends on elapsed time, not on the frame rate; an
  // interval of 0 runs once per frame.
  template <class T>
  void InvokeRepeating(void (T::*method)(), double delay, double interval) {
    Schedule(method, delay, interval < 0.0 ? 0.0 : interval);
  }
  // Cancels every pending call of this name on this component, including a repeating call
  // that is running right now.
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelCall(MakeMethodKey(method));
  }
  void CancelInvoke();
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return IsCallPending(MakeMethodKey(method));
  }
  bool IsInvoking() const;

  // Runs the routine at once up to its first wait. Refused (and logged) while the
  // component's object is inactive, as a routine of an inactive object would never run.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId routine);
  void StopAllCoroutines();

 protected:
  // A component that declares Update is visited every frame from the start; one that has
  // nothing to do for a while (an animation at rest) turns its updates off, so idle
  // objects cost no per-frame work and the clock can jump over quiet stretches.
  void SetWantsUpdate(bool wantsUpdate);
  bool WantsUpdate() const { return wantsUpdate_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class UpdateList;

  template <class T>
  void Schedule(void (T::*method)(), double delay, double interval) {
    static_assert(std::is_base_of_v<Component, T>, "scheduled calls are members of components");
    assert(dynamic_cast<T*>(this) != nullptr && "the member belongs to another class");
    ScheduleCall(MakeMethodKey(method), delay, interval);
  }
  void ScheduleCall(const MethodKey& key, double delay, double interval);
  void CancelCall(const MethodKey& key);
  bool IsCallPending(const MethodKey& key) const;

  GameObject* gameObject_ = nullptr;  // the owner, set when attached
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool wantsUpdate_ = false;
  bool listedForUpdate_ = false;     // in the engine's list of components to update
  bool setAsideFromUpdate_ = false;  // listed, but inactive when the update pass met it
  std::uint64_t updateOrder_ = 0;    // when it was listed for updates
  bool startedRoutines_ = false;     // has ever run a routine, so its end must look for them
};

}  // namespace engine

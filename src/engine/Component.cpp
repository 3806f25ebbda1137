/*
 * Connects a component to its engine: activation changes, scheduled calls and routines requested
 * here are passed on to the engine's own lists, reached through the owning game object. Scheduling
 * and routines therefore need the component to be attached first, while SetEnabled and
 * SetWantsUpdate also work before that.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <utility>

namespace engine {

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

Engine& Component::GetEngine() const { return gameObject_->GetEngine(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  // awoken_ is tested first, so a component without an owner yet can have its flag changed without
  // touching gameObject_.
  const bool live = awoken_ && !destroying_ && gameObject_->ActiveInHierarchy();
  if (!enabled && live) {
    GetEngine().Deactivate(*this);  // OnDisable sees the component still enabled
  }
  // Set before Activate, which calls OnEnable only if IsActiveAndEnabled already holds.
  enabled_ = enabled;
  if (enabled && live) {
    GetEngine().Activate(*this);
  }
}

void Component::SetWantsUpdate(bool wantsUpdate) {
  wantsUpdate_ = wantsUpdate;
  if (wantsUpdate && !listedForUpdate_ && gameObject_ != nullptr) {
    GetEngine().ListForUpdate(*this);
  } else if (!wantsUpdate && gameObject_ != nullptr) {
    GetEngine().updaters_.StoppedWanting(*this);
  }
}

void Component::ScheduleCall(const MethodKey& key, double delay, double interval) {
  Engine& engine = GetEngine();
  // The delay counts from the clock's present reading, which inside a due call is that call's due
  // time: a call due at 2.0 that asks for 0.5 more aims at 2.5, even if the frame ends at 2.1.
  engine.Calls().Add(Id(), key, engine.GetClock().Time(), delay, interval);
}

void Component::CancelCall(const MethodKey& key) { GetEngine().Calls().Cancel(Id(), key); }

void Component::CancelInvoke() { GetEngine().Calls().CancelAll(Id()); }

bool Component::IsCallPending(const MethodKey& key) const {
  return GetEngine().Calls().IsPending(Id(), key);
}

bool Component::IsInvoking() const { return GetEngine().Calls().HasAnyPending(Id()); }

RoutineId Component::StartCoroutine(Routine routine) {
  if (destroying_ || !gameObject_->ActiveInHierarchy()) {
    Log().warn("routine not started: \"{}\" is inactive", gameObject_->Name());
    return {};
  }
  // Set before the routine runs its first stretch, since StopRoutinesOf skips components without
  // this flag.
  startedRoutines_ = true;
  return GetEngine().routines_.Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId routine) { GetEngine().routines_.Stop(routine); }

void Component::StopAllCoroutines() { GetEngine().StopRoutinesOf(*this); }

}  // namespace engine

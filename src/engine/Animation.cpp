/*
 * Drives an object's transform from keyframed clips and calls back at set times. Play and Sample
 * only choose the clip, time and speed; Update then moves the time, applies the tracks, fires the
 * crossed events and stops at the edge. A serial number that changes with every Play, Stop and
 * Sample lets an Update notice that one of its own events has taken over.
 */
#include "engine/Animation.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Builders list keys and events as they come; playing relies on time order.
template <class Timed>
void SortByTime(std::vector<Timed>& items) {
  // Stable, so keys or events with equal times keep the order they were listed in; a jump made of
  // two keys at one time depends on it.
  std::stable_sort(items.begin(), items.end(),
                   [](const Timed& a, const Timed& b) { return a.time < b.time; });
}

}  // namespace

// The start of a step belongs to the step before it, so no event fires twice: with steps 0.2 to
// 0.5 and 0.5 to 0.8, an event at 0.5 fires in the first only. A step of zero length can fire only
// events at its start, and only when includesFrom is set.
bool Animation::PlayedStep::Crosses(double eventTime) const {
  if (eventTime == from) {
    return includesFrom;
  }
  return forward ? from < eventTime && eventTime <= to : to <= eventTime && eventTime < from;
}

void Animation::AddClip(AnimationClip clip) {
  if (HasClip(clip.name)) {
    Log().warn("animation of \"{}\" already has a clip \"{}\"; the new one is refused",
               GetGameObject().Name(), clip.name);
    return;
  }
  // The length later serves as the upper bound of std::clamp, which needs it to be no less than 0.
  if (!std::isfinite(clip.length) || clip.length < 0.0) {
    Log().warn("clip \"{}\" of \"{}\" refused: length {} is not a duration", clip.name,
               GetGameObject().Name(), clip.length);
    return;
  }
  for (AnimationTrack& track : clip.tracks) {
    SortByTime(track.keys);
  }
  SortByTime(clip.events);
  clips_.push_back(std::move(clip));
}

bool Animation::HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

const AnimationClip* Animation::FindClip(std::string_view name) const {
  const auto found = std::find_if(clips_.begin(), clips_.end(),
                                  [name](const AnimationClip& clip) { return clip.name == name; });
  return found == clips_.end() ? nullptr : &*found;
}

void Animation::Play(std::string_view name, double speed) {
  const AnimationClip* clip = FindClip(name);
  if (clip == nullptr) {
    Log().warn("animation of \"{}\" has no clip \"{}\" to play", GetGameObject().Name(), name);
    return;
  }
  if (!std::isfinite(speed) || speed == 0.0) {
    Log().warn("clip \"{}\" of \"{}\" not played: speed {} has no direction", name,
               GetGameObject().Name(), speed);
    return;
  }
  // With a length of 1.0, a clip stopped at 0.4 goes on from 0.4, while one that ran to 1.0 starts
  // over. time_ may belong to another clip, hence the test against current_ below.
  const bool stoppedPartWay = time_ > 0.0 && time_ < clip->length;
  const bool continues = clip == current_ && (playing_ != nullptr || stoppedPartWay);
  if (!continues) {
    time_ = speed > 0.0 ? 0.0 : clip->length;
  }
  // Played again the same way before its first step, a play keeps its starting events due.
  const bool sameDirection = (speed > 0.0) == (speed_ > 0.0);
  firesStartingEvents_ = continues ? firesStartingEvents_ && sameDirection : true;
  current_ = clip;
  playing_ = clip;
  speed_ = speed;
  ++playSerial_;
  SetWantsUpdate(true);
}

void Animation::Stop() {
  playing_ = nullptr;
  ++playSerial_;
  SetWantsUpdate(false);
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ != nullptr && playing_->name == name;
}

void Animation::Sample(std::string_view name, double time) {
  const AnimationClip* clip = FindClip(name);
  if (clip == nullptr) {
    Log().warn("animation of \"{}\" has no clip \"{}\" to sample", GetGameObject().Name(), name);
    return;
  }
  // Only a different clip is stopped; if this one is playing, it keeps its updates and moves on
  // from the sampled time.
  if (playing_ != clip) {
    Stop();
  }
  current_ = clip;
  time_ = std::clamp(time, 0.0, clip->length);
  firesStartingEvents_ = false;
  ++playSerial_;
  Apply(*clip, time_);
}

void Animation::Update() {
  if (playing_ == nullptr) {
    SetWantsUpdate(false);
    return;
  }
  const AnimationClip& clip = *playing_;
  const double from = time_;
  // Clamping makes a long frame land exactly on the edge: from 0.9 of a 1.0 clip, a step of 0.3
  // gives 1.0, which the end test below relies on.
  time_ = std::clamp(from + GetEngine().GetClock().DeltaTime() * speed_, 0.0, clip.length);
  // Applied before the events, so a callback sees the new pose and whatever it changes on the
  // transform is not overwritten in this step.
  Apply(clip, time_);
  // Taken now: an event that starts a new play sets it afresh for that play.
  const bool includesFrom = std::exchange(firesStartingEvents_, false);
  if (!FireEvents(clip, {from, time_, speed_ > 0.0, includesFrom})) {
    // Touches no member from here on: the component may be gone, and if it is not, stopping now
    // would end the play an event has just started.
    return;
  }
  const bool reachedEnd = speed_ > 0.0 ? time_ >= clip.length : time_ <= 0.0;
  if (reachedEnd) {
    Stop();
  }
}

void Animation::Apply(const AnimationClip& clip, double time) {
  Transform& transform = GetTransform();
  for (const AnimationTrack& track : clip.tracks) {
    // An empty track evaluates to zero, which would move the object to its local origin or shrink
    // it to nothing.
    if (track.keys.empty()) {
      continue;
    }
    const Vector3 value = track.Evaluate(time);
    switch (track.property) {
      case AnimatedProperty::LocalPosition:
        transform.SetLocalPosition(value);
        break;
      case AnimatedProperty::LocalScale:
        transform.SetLocalScale(value);
        break;
      case AnimatedProperty::LocalRotation:
        transform.SetLocalRotation(value.x);
        break;
    }
  }
}

// The id and the serial are kept in locals, because after a callback they are the only means to
// tell whether this object may still be read.
bool Animation::FireEvents(const AnimationClip& clip, const PlayedStep& step) {
  const ObjectId self = Id();
  const std::uint64_t play = playSerial_;
  const auto fire = [&](const AnimationEvent& event) {
    if (!event.call || !step.Crosses(event.time)) {
      return true;
    }
    // The event may free this component (and the clip with it): call a copy, and read
    // nothing of this object before knowing it still exists.
    const std::function<void()> call = event.call;
    call();
    // The order matters: playSerial_ is read only once the lookup has found the component alive. A
    // false result ends the walk over the events.
    return Object::Find(self) != nullptr && playSerial_ == play;
  };
  if (step.forward) {
    return std::all_of(clip.events.begin(), clip.events.end(), fire);
  }
  // Backward play walks the sorted events from the end, so the later clip time fires first.
  return std::all_of(clip.events.rbegin(), clip.events.rend(), fire);
}

double Animation::ClipLength(std::string_view name) const {
  const AnimationClip* clip = FindClip(name);
  return clip != nullptr ? clip->length : 0.0;
}

}  // namespace engine

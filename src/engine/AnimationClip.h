// A parametric animation: a length in seconds, tracks that move, scale or rotate the
// animated object between keyframes, and events that call back at given times. The engine
// evaluates clips itself, so an animation behaves the same with or without a window.
// Plain data, copied into the Animation component that plays it.
#pragma once

#include "engine/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalScale, LocalRotation };

struct Keyframe {
  double time = 0.0;  // seconds from the clip's start
  Vector3 value;      // for LocalRotation only x is used (degrees)
};

// Linear interpolation between keyframes; before the first and after the last the
// nearest keyframe's value holds. Where several keys share a time, the last of them holds
// from that time on, so two keys at one time make a jump. An empty track evaluates to
// zero and is never applied by an animation.
struct AnimationTrack {
  AnimatedProperty property = AnimatedProperty::LocalScale;
  std::vector<Keyframe> keys;  // in time order

  Vector3 Evaluate(double time) const;
};

struct AnimationEvent {
  double time = 0.0;  // seconds from the clip's start, within [0, length] to ever fire
  std::function<void()> call;
};

struct AnimationClip {
  std::string name;
  double length = 0.0;  // seconds, at least 0
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // any order; fired in the order of play
};

}  // namespace engine

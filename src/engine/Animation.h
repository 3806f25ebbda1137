// Plays the clips of one object, forward (speed 1) or backward (speed -1): each frame it
// advances the clip time by the scaled frame time, applies the tracks to the object's
// transform and fires the events crossed, in the direction of play. Lives on the object it
// animates and asks for updates only while it plays, so idle animations never keep the
// engine's clock from jumping.
#pragma once

#include "engine/AnimationClip.h"
#include "engine/Component.h"

#include <cstdint>
#include <deque>
#include <string_view>

namespace engine {

class Animation : public Component {
 public:
  // A clip whose name is already taken, or whose length is negative or not finite, is
  // logged and refused.
  void AddClip(AnimationClip clip);
  bool HasClip(std::string_view name) const;

  // Starts `name` at `speed` (1 forward, -1 backward; other magnitudes scale the pace).
  // The clip last played or sampled continues from its current time when it is playing or
  // stopped part-way; otherwise a forward clip starts at 0 and a backward one at its end.
  // Unknown names and a speed of 0 are logged and change nothing. Nothing is applied until
  // the next Update; a clip of length 0 then applies its state, fires its events and stops.
  //
  // Events fire in the Update whose step crosses them: forward those in (from, to],
  // backward those in [to, from). A play that starts at the clip's start (forward) or end
  // (backward) also fires the events at exactly that time in its first Update, so events at
  // 0 and at the length fire once on every full play in either direction, and an event at
  // the time where a clip turns round fires once, not twice. An event that plays, stops or
  // samples this animation drops the events after it in the same step; an event may also
  // destroy the object, even at once (a scene switch).
  void Play(std::string_view name, double speed = 1.0);
  // Stops where it is; ClipTime keeps the clip time.
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  double ClipLength(std::string_view name) const;  // seconds; 0 for an unknown clip
  double ClipTime() const { return time_; }        // seconds into the clip last played or sampled
  // Jumps to a point of a clip (clamped to the clip) and applies it at once, without firing
  // events. Does not start playing; a play of that same clip goes on from the new time, a
  // play of another clip stops.
  void Sample(std::string_view name, double time);

  void Update() override;

 private:
  const AnimationClip* FindClip(std::string_view name) const;
  void Apply(const AnimationClip& clip, double time);
  // The clip times one Update moved through.
  struct PlayedStep {
    double from = 0.0;
    double to = 0.0;
    bool forward = true;
    bool includesFrom = false;  // the play began at `from`, the clip's edge, in this step

    bool Crosses(double eventTime) const;
  };
  // Whether this play is still the one in charge after the events (the component still
  // exists and no event played, stopped or sampled it).
  bool FireEvents(const AnimationClip& clip, const PlayedStep& step);

  std::deque<AnimationClip> clips_;         // a deque keeps clips in place as clips are added
  const AnimationClip* current_ = nullptr;  // the clip time_ belongs to
  const AnimationClip* playing_ = nullptr;  // current_ while it plays, else nullptr
  double time_ = 0.0;
  double speed_ = 1.0;
  bool firesStartingEvents_ = false;  // the play began at the clip's edge, no step taken yet
  std::uint64_t playSerial_ = 0;      // changes with every Play, Stop and Sample
};

}  // namespace engine

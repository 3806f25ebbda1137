// What the player does besides pressing controls: the back key (a phone's back button,
// Escape on a desktop) and taps on the table. The window (or a test) reports them at any
// time; game code reads the back key during the frame after the press, so every hook of
// that frame sees the same answer. One per engine, owned by it.
#pragma once

#include "engine/Vector3.h"

namespace engine {

class Engine;

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // A press of the back key; seen during the next frame, even when made inside a frame.
  void PressBack() { backPending_ = true; }
  // True from the start of the frame after a press until the start of the frame after that.
  bool BackPressedThisFrame() const { return backThisFrame_; }

  // Taps the topmost active, enabled TapArea containing the point: the one drawn last,
  // that is later in a depth-first walk of the object tree in sibling order. Returns
  // whether one was hit.
  bool TapAt(Vector3 worldPoint);

 private:
  friend class Engine;

  // Called by the engine as each frame begins: latches the presses made since the last one.
  void BeginFrame();

  Engine& engine_;
  bool backPending_ = false;
  bool backThisFrame_ = false;
};

}  // namespace engine

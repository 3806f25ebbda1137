// Test components that write what the engine did to them into a shared journal, so a test
// can assert the exact order of hooks, calls and routine steps.
#pragma once

#include "engine/Engine.h"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

using Journal = std::vector<std::string>;

// Records every lifecycle hook as "<tag>.<Hook>".
class LifecycleProbe : public Component {
 public:
  LifecycleProbe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 private:
  void Note(const char* hook) { journal_.push_back(tag_ + "." + hook); }

  Journal& journal_;
  std::string tag_;
};

// A component with a few named operations that record the game time they ran at.
class CallProbe : public Component {
 public:
  explicit CallProbe(Journal& journal) : journal_(journal) {}

  void A() { Note("A"); }
  void B() { Note("B"); }
  void C() { Note("C"); }

 protected:
  void Note(const char* name) {
    journal_.push_back(fmt::format("{}@{:.3f}", name, GetEngine().GetClock().Time()));
  }

 private:
  Journal& journal_;
};

}  // namespace engine::testing

// The components that asked for Update, in the order they asked: the engine's update pass
// visits them in that order, and the engine asks it whether any would run this frame. One
// whose object is inactive (or that is disabled) is set aside when the pass meets it and put
// back in its place when it is activated or stops wanting updates; a table of pooled,
// inactive cards then costs no per-frame work, while the pass updates and sweeps exactly as if
// it had stayed in the list. Private to the engine.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class UpdateList {
 public:
  void Add(Component& component);  // at the end; it updates from the next pass
  // A component set aside that is activated, stops wanting updates or is torn down: back in
  // its place (torn down: gone, and the next pass sweeps as for any ended entry).
  void Activated(Component& component);
  void StoppedWanting(Component& component);
  void TornDown(Component& component);

  // Updates every started, active component that wants it and was listed before the pass,
  // then drops the ended ones and those that turned their updates off.
  void RunPass(const std::function<void(Component&)>& update);
  bool AnyWouldRun() const;

 private:
  struct Entry {
    Weak<Component> handle;
    std::uint64_t order = 0;  // when it was listed
  };

  void SetAside(std::size_t index, Component& component);
  void PutBack(Component& component);
  std::size_t IndexAfter(std::size_t index, std::uint64_t order) const;
  void Sweep();

  std::vector<Entry> entries_;  // by order, without those set aside
  std::uint64_t nextOrder_ = 1;
  bool sweepDue_ = false;  // an entry set aside ended since the last pass
};

}  // namespace engine
